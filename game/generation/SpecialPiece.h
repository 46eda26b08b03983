#pragma once

namespace Devavuzavez::Core {

// A template that takes over at given indices of a rotation (a level number or a position in a
// chain of pieces): a candidate at From, then every Repeat indices after it; Repeat 0 means
// only at From.
template <class TTemplate>
struct SpecialPiece {
    TTemplate Template{};
    int From = 0;
    int Repeat = 0;

    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("Template", &SpecialPiece::Template);
        type.Field("From", &SpecialPiece::From).Min(1).Max(1000000);
        type.Field("Repeat", &SpecialPiece::Repeat).Min(0).Max(1000000);
    }

    // Any From and Repeat give an answer (the loader refuses those below their minimums; a
    // piece set up in code is not checked): the difference and the period are taken wide.
    bool IsCandidateAt(int index) const {
        if (index < From) {
            return false;
        }
        if (Repeat == 0) {
            return index == From;
        }
        const long long since = static_cast<long long>(index) - From;
        return since % static_cast<long long>(Repeat) == 0;
    }
};

// One candidate during one choice: its position in the candidate list and the number of
// indices since it was last chosen (0 = never chosen).
template <class TTemplate>
struct PieceWithDistance {
    TTemplate Template{};
    int Index = 0;
    int Distance = 0;
};

}  // namespace Devavuzavez::Core

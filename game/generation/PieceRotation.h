#pragma once
// The rotation shared by the level selector and the default piece selector: for each index
// 1, 2, 3, ... in turn, choose among the candidates (the special pieces due at that index, or
// else all regular pieces) one that has not been chosen for a long time. Every index is filled
// in order, so the choice for index N does not depend on which index was asked for first.
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "game/generation/SpecialPiece.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Devavuzavez::Core {

enum class RotationRule {
    // First pass in list order; later choices among the floor(n/2) that waited longest; equal
    // waits go to the later list position.
    Level,
    // First pass in random order; later choices among the ceil(n/2) that waited longest.
    Piece,
};

// Template identity keys the rotation's memory, so a template listed twice shares one record.
template <class T>
const void* TemplateIdentity(T* value) {
    return value;
}
template <class T>
const void* TemplateIdentity(const std::shared_ptr<T>& value) {
    return value.get();
}
// Asset references and handles.
template <class T>
requires requires(const T& value) {
    value.Get();
}
const void* TemplateIdentity(const T& value) {
    // Asset references know who they are without loading a file that waits to be used.
    if constexpr (requires { value.Identity(); }) {
        return value.Identity();
    } else {
        return value.Get();
    }
}

template <class TTemplate>
struct RotationMemory {
    // The last index at which each template was chosen.
    std::unordered_map<const void*, int> occurrency;
    // The template chosen for each index, map[i - 1] for index i, without gaps.
    std::vector<TTemplate> map;
    // Scratch records of one choice (pointing into the candidate lists), kept to avoid
    // reallocating.
    std::vector<PieceWithDistance<const TTemplate*>> records;
};

namespace detail {

template <class TTemplate>
void CollectCandidates(int index, const std::vector<TTemplate>& regular,
                       const std::vector<SpecialPiece<TTemplate>>& specials,
                       RotationMemory<TTemplate>& memory) {
    auto& records = memory.records;
    records.clear();
    auto add = [&](const TTemplate& candidate) {
        const int position = static_cast<int>(records.size());
        const auto last = memory.occurrency.find(TemplateIdentity(candidate));
        const int distance = last == memory.occurrency.end() ? 0 : index - last->second;
        records.push_back(PieceWithDistance<const TTemplate*>{&candidate, position, distance});
    };
    for (const auto& special : specials) {
        if (special.IsCandidateAt(index)) {
            add(special.Template);
        }
    }
    if (records.empty()) {
        for (const auto& candidate : regular) {
            add(candidate);
        }
    }
    if (records.empty()) {
        throw engine::IndexOutOfRange("nothing to choose from at index " + std::to_string(index));
    }
}

template <class TRecord>
size_t ChoosePosition(RotationRule rule, const std::vector<TRecord>& records) {
    const size_t count = records.size();
    if (rule == RotationRule::Level) {
        if (records.back().Distance != 0) {
            const int bound = static_cast<int>(count / 2);
            return bound == 0 ? 0 : static_cast<size_t>(engine::Random::Range(0, bound));
        }
        return count - 1;
    }
    if (records.back().Distance != 0) {
        const int bound = static_cast<int>((count + 1) / 2);
        return static_cast<size_t>(engine::Random::Range(0, bound));
    }
    size_t firstNeverChosen = 0;
    while (records[firstNeverChosen].Distance != 0) {
        ++firstNeverChosen;
    }
    return static_cast<size_t>(
        engine::Random::Range(static_cast<int>(firstNeverChosen), static_cast<int>(count)));
}

}  // namespace detail

// Fills memory.map up to `index` (1-based) with the global random generator as it stands;
// callers swap their own random state in and out around this call.
template <class TTemplate>
void ExtendRotation(RotationRule rule, int index, const std::vector<TTemplate>& regular,
                    const std::vector<SpecialPiece<TTemplate>>& specials,
                    RotationMemory<TTemplate>& memory) {
    for (int i = static_cast<int>(memory.map.size()) + 1; i <= index; ++i) {
        detail::CollectCandidates(i, regular, specials, memory);
        auto& records = memory.records;
        if (rule == RotationRule::Level) {
            std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
                return a.Distance != b.Distance ? a.Distance > b.Distance : a.Index > b.Index;
            });
        } else {
            std::stable_sort(records.begin(), records.end(),
                             [](const auto& a, const auto& b) { return a.Distance > b.Distance; });
        }
        const TTemplate& chosen = *records[detail::ChoosePosition(rule, records)].Template;
        memory.occurrency[TemplateIdentity(chosen)] = i;
        memory.map.push_back(chosen);
    }
}

// Runs `fill` with `randomState` as the global random generator's state, then stores the
// advanced state back and gives the global generator its own state again.
template <class TFill>
void WithRandomState(engine::Random::State& randomState, TFill&& fill) {
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::SetState(randomState);
    try {
        fill();
    } catch (...) {
        randomState = engine::Random::GetState();
        engine::Random::SetState(saved);
        throw;
    }
    randomState = engine::Random::GetState();
    engine::Random::SetState(saved);
}

// A generator state seeded with `seed`, leaving the global generator as it was.
inline engine::Random::State SeededState(uint32_t seed) {
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(seed);
    const engine::Random::State state = engine::Random::GetState();
    engine::Random::SetState(saved);
    return state;
}

// Levels the rotation fills one by one. Beyond it the second half of the filled rotation
// repeats, so that any level number up to the largest int costs the same bounded time and
// memory (about 100 bytes a level), and levels up to it keep their templates.
constexpr int kFilledRotationLevels = 20000;

// The level whose template `level` plays: itself within the filled rotation, else its place
// in the repeated second half.
constexpr int RotationIndexOfLevel(int level) {
    if (level <= kFilledRotationLevels) {
        return level;
    }
    constexpr int half = kFilledRotationLevels / 2;
    return half + 1 + (level - kFilledRotationLevels - 1) % half;
}

// The level rule with its looping shortcut: beyond the regular list, a non-random progression
// takes the levels in list order again and leaves the memory alone. Levels below 1 have none.
template <class TTemplate>
TTemplate SelectLevelInRotation(int level, const std::vector<TTemplate>& levels,
                                const std::vector<SpecialPiece<TTemplate>>& specialLevels,
                                bool nonRandomProgression, RotationMemory<TTemplate>& memory,
                                engine::Random::State& randomState) {
    const int count = static_cast<int>(levels.size());
    if (nonRandomProgression && count > 0 && level > count) {
        return levels[static_cast<size_t>((level - 1) % count)];
    }
    if (level < 1) {
        return TTemplate{};
    }
    const int index = RotationIndexOfLevel(level);
    if (index > static_cast<int>(memory.map.size())) {
        WithRandomState(randomState, [&] {
            ExtendRotation(RotationRule::Level, index, levels, specialLevels, memory);
        });
    }
    return memory.map[static_cast<size_t>(index - 1)];
}

// The piece rule: the template for chain position `pieceNumber` (1-based).
template <class TTemplate>
TTemplate SelectPieceInRotation(int pieceNumber, const std::vector<TTemplate>& pieces,
                                const std::vector<SpecialPiece<TTemplate>>& specialPieces,
                                RotationMemory<TTemplate>& memory,
                                engine::Random::State& randomState) {
    if (pieceNumber < 1) {
        return TTemplate{};
    }
    if (pieceNumber > static_cast<int>(memory.map.size())) {
        WithRandomState(randomState, [&] {
            ExtendRotation(RotationRule::Piece, pieceNumber, pieces, specialPieces, memory);
        });
    }
    return memory.map[static_cast<size_t>(pieceNumber - 1)];
}

}  // namespace Devavuzavez::Core

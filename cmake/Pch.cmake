# Precompiled headers: the standard library, glm, fmt and nlohmann/json headers most of our
# sources include, parsed once per build instead of once per source file. One header is
# built for the libraries and one for the tests (with googletest); every other target reuses
# them, which needs the same compile flags as the target that built them.
set(MONORIDE_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <vector>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/geometric.hpp>
  <glm/gtc/quaternion.hpp> <fmt/format.h> <nlohmann/json.hpp>)

function(monoride_pch target)
  if(MONORIDE_PCH)
    target_precompile_headers(${target} PRIVATE ${MONORIDE_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

function(monoride_reuse_pch target from)
  if(MONORIDE_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

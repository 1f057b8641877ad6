#pragma once

// The angular pairing rule of the two-electron integrals, written out for the tests that
// check the engines' lists against it.

namespace quorvex::motor {

// Whether the codes of the quadruple (i j | k l) pair up, so that the integral is computed
// (every other one is zero).
inline bool se_emparejan(int ci, int cj, int ck, int cl) {
    return (cj == ck && ci == cl) || (ck == cl && ci == cj) || (ci == ck && cj == cl);
}

}  // namespace quorvex::motor

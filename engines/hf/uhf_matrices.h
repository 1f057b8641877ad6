#pragma once

// The SCF's matrix work over the code blocks: the products of its transformations, the
// densities P = C Cᵀ and the sort of the eigenvectors within each code. Each fast form
// gives the bits of the plain reference beside it (tests/engines/hf/uhf_matrices_test.cpp):
//   - producto takes the rows of C = A B several at a time in vector registers, each element
//     still summed from +0 over l in order (producto_referencia, one element at a time);
//   - densidad writes only the code blocks, four elements of a row at a time, each summed
//     over the columns where its row is non-zero (densidad_referencia, one element at a time);
//   - ordena_por_bloques makes ORDENA's exchanges moving only the block rows.

#include <vector>

#include "uhf_estado.h"
#include "uhf_fock.h"

namespace quorvex::motor::uhf {

// C = A (n x k) times B (k x m), all by columns, each element summed from +0 over l in
// order; the rows are taken several at a time in vector registers.
std::vector<double> producto(const std::vector<double>& a, const std::vector<double>& b, int n, int k, int m);
// The same into c (sized n x m here).
void producto(const std::vector<double>& a, const std::vector<double>& b, int n, int k, int m, std::vector<double>& c);
// The same one element at a time: the reference the product is compared with.
std::vector<double> producto_referencia(const std::vector<double>& a, const std::vector<double>& b, int n, int k,
                                        int m);

// P = C Cᵀ over the `ocupados` columns of the n x ocupados c (columns zero outside their
// code's block), into the N x N p: the elements within the blocks, each summed over the
// columns where row i of c is non-zero, in order; +0 elsewhere. With `ceros_fuera` p, when
// it is N x N, is taken as already +0 outside the blocks (a density of the same basis) and
// only the blocks are written.
void densidad(const std::vector<double>& c, int n, const Bloques& b, int ocupados, std::vector<double>& p,
              bool ceros_fuera);
// The same one element at a time over the whole matrix: the reference.
void densidad_referencia(const std::vector<double>& c, int n, const Bloques& b, int ocupados, std::vector<double>& p);

// Sorts eigenvalues (and eigenvector columns, n rows each) within each angular code.
void ORDENA(int n, std::vector<double>& energias, std::vector<double>& vectores,
            const std::vector<FuncionSTO>& funcion_sto);
// ORDENA for a basis sorted by code and eigenvectors that are zero outside their code's
// block: the same exchanges in the same order, each moving only the block's rows.
void ordena_por_bloques(int n, const Bloques& b, std::vector<double>& energias, std::vector<double>& vectores);

}  // namespace quorvex::motor::uhf

#pragma once
// The statements that edit the display matrix U in place: set writes one
// element from a formula; rows, cols, exr, exc and elmrowop gather, exchange
// or combine rows and columns. Numbers that name no row or column of U are
// skipped, so no statement reads or writes outside U.

#include <cstdint>
#include <string>

#include "matrix/Matrix.h"

class CRandomGenerator;
class IMessageBox;

// Where the set statement writes and what it wrote, kept by the document.
struct SSetPosition {
    std::string& m_formula;
    std::int32_t& m_nRow;
    std::int32_t& m_nCol;
};

// set("formula",row,col): element (row, col) of u (1-based) := the formula at
// x = row, y = col, z = 1, when that element lies inside u and its row's band.
// A malformed formula (such as "2*") changes nothing, the position included.
void RunSetStatement(const std::string& command, CMatrix& u, SSetPosition position,
                     CRandomGenerator& random);

// The statement named by the first three characters of the command word (the
// text up to its first blank): "row", "col", "exr", "exc" or "elm". Other words
// do nothing. cols uses v and w, exr and exc use w as copies of the old u.
// A gather whose result matrixlimit::MatrixFits refuses changes nothing and
// shows kTooLargeMessage on messages (when given).
void RunRowStatement(const std::string& command, CMatrix& u, CMatrix& v, CMatrix& w,
                     CRandomGenerator& random, IMessageBox* messages = nullptr);

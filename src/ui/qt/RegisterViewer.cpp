#include "ui/qt/RegisterViewer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include "document/KorvDoc.h"
#include "exchange/DelimitedText.h"
#include "exchange/MatrixText.h"
#include "exchange/NumberText.h"
#include "ui/DisplayFormat.h"
#include "ui/qt/Clipboard.h"

namespace {

QString NumberText(double value, bool bLong) {
    char buffer[kNumberTextSize];
    // Both formatters write into the same buffer and return the length, so just that many
    // characters are read.
    const std::size_t length = bLong ? FormatLongTo(buffer, value) : FormatCellTo(buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(length));
}

} // namespace

CRegisterModel::CRegisterModel(CMatrix matrix, QObject* parent)
    : QAbstractTableModel(parent), m_matrix(std::move(matrix)),
      m_bReal(!HasImaginaryPart(m_matrix)) {}

int CRegisterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_matrix.Rows()) * RowsPerElement();
}

int CRegisterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_matrix.Cols());
}

CComplex CRegisterModel::ElementOf(int row, int col) const {
    return TextElement(m_matrix, static_cast<std::uint32_t>(row / RowsPerElement()),
                       static_cast<std::uint32_t>(col));
}

QString CRegisterModel::CellText(int row, int col) const {
    const CComplex value = ElementOf(row, col);
    const bool imaginary = row % RowsPerElement() == 1;
    return NumberText(imaginary ? value.m_im : value.m_re, m_bLong);
}

QVariant CRegisterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return CellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role == Qt::ToolTipRole)
        return QString::fromStdString(
            FormatComplex(ElementOf(index.row(), index.column()), kExactDigits));
    return {};
}

// The row labels of the grid: the matrix row's number, "+i" for its imaginary parts.
QVariant CRegisterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical && section % RowsPerElement() == 1) return QStringLiteral("+i");
    const int number = orientation == Qt::Vertical ? section / RowsPerElement() : section;
    return QString::number(number + 1);
}

void CRegisterModel::SetLong(bool bLong) {
    m_bLong = bLong;
    AllChanged();
}

void CRegisterModel::SetComplex(bool bComplex) {
    beginResetModel();
    m_bComplex = bComplex;
    endResetModel();
}

void CRegisterModel::SetMatrix(CMatrix matrix) {
    beginResetModel();
    m_matrix = std::move(matrix);
    m_bReal = !HasImaginaryPart(m_matrix);
    endResetModel();
}

void CRegisterModel::AllChanged() {
    // A matrix without rows or columns has no valid corner cells to report.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString CRegisterModel::BlockText(int firstRow, int lastRow, int firstCol, int lastCol) const {
    firstRow /= RowsPerElement();
    lastRow /= RowsPerElement();
    CMatrix block(static_cast<std::uint32_t>(lastRow - firstRow + 1),
                  static_cast<std::uint32_t>(lastCol - firstCol + 1));
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            block.SetElement(static_cast<std::uint32_t>(r - firstRow),
                             static_cast<std::uint32_t>(c - firstCol),
                             TextElement(m_matrix, static_cast<std::uint32_t>(r),
                                         static_cast<std::uint32_t>(c)));
    return QString::fromStdString(WriteDelimitedText(block, '\t', kExchangeDigits));
}

CRegisterViewer::CRegisterViewer(CKorvDoc& doc, char letter, QWidget* parent)
    : CRegisterViewer(letter, *doc.GetRegister(letter), parent) {
    m_pDoc = &doc;
    doc.AddView(*this);
}

CRegisterViewer::~CRegisterViewer() {
    if (m_pDoc != nullptr) m_pDoc->RemoveView(*this);
}

CRegisterViewer::CRegisterViewer(char letter, const CMatrix& matrix, QWidget* parent)
    : QWidget(parent, Qt::Window), m_letter(letter), m_pModel(new CRegisterModel(matrix, this)),
      m_pView(new QTableView), m_pLong(new QCheckBox(QStringLiteral("&Long"))),
      m_pComplex(new QCheckBox(QStringLiteral("&Complex"))) {
    const QString name = QStringLiteral("Register %1").arg(QLatin1Char(letter));
    ShowTitle();
    setAccessibleName(name);
    m_pView->setAccessibleName(name + QStringLiteral(" elements"));
    m_pLong->setAccessibleName(QStringLiteral("Long display"));
    m_pComplex->setAccessibleName(QStringLiteral("Complex display"));
    m_pComplex->setChecked(m_pModel->ShowsComplex());
    m_pComplex->setEnabled(HasImaginaryPart(matrix) == false);

    // Fixed sizes: the view never measures a section, whatever the register's size.
    m_pView->setModel(m_pModel);
    for (QHeaderView* header : {m_pView->horizontalHeader(), m_pView->verticalHeader()})
        header->setSectionResizeMode(QHeaderView::Fixed);
    m_pView->verticalHeader()->setDefaultSectionSize(m_pView->fontMetrics().height() + 6);
    FitColumns();

    auto* copy = new QAction(QStringLiteral("Copy"), m_pView);
    copy->setShortcuts(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_pView->addAction(copy);
    connect(copy, &QAction::triggered, this, &CRegisterViewer::CopySelection);
    connect(m_pLong, &QCheckBox::toggled, this, [this](bool bOn) {
        m_pModel->SetLong(bOn);
        FitColumns();
    });
    connect(m_pComplex, &QCheckBox::toggled, this, [this](bool bOn) {
        m_pModel->SetComplex(bOn);
        FitColumns();
    });

    auto* options = new QHBoxLayout;
    options->addWidget(m_pLong);
    options->addWidget(m_pComplex);
    options->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(m_pView);
    resize(720, 480);
}

void CRegisterViewer::ShowTitle() {
    const CMatrix& matrix = m_pModel->Matrix();
    setWindowTitle(QStringLiteral("Register %1 (%2 x %3) %4")
                       .arg(QLatin1Char(m_letter))
                       .arg(matrix.Rows())
                       .arg(matrix.Cols())
                       .arg(QString::fromStdString(matrix.Caption())));
}

// Every load of the document: a changed register is shown anew (the display
// options stay), an empty one has nothing left to show.
void CRegisterViewer::UpdateData(bool store) {
    if (store || m_pDoc == nullptr) return;
    const CMatrix& now = *m_pDoc->GetRegister(m_letter);
    if (now.IsEmpty()) {
        m_pDoc->RemoveView(*this);
        m_pDoc = nullptr;
        close();
        return;
    }
    if (now.IsIdenticalTo(m_pModel->Matrix())) return;
    m_pModel->SetMatrix(now);
    // A complex register always shows its imaginary parts; a real one again as the user chose.
    m_pComplex->setEnabled(!HasImaginaryPart(now));
    const QSignalBlocker quiet(m_pComplex);
    m_pComplex->setChecked(m_pModel->ShowsComplex());
    ShowTitle();
    FitColumns();
}

// Room for the widest text of the display: the sign, digits, point and exponent.
void CRegisterViewer::FitColumns() {
    const int digits = m_pLong->isChecked() ? 15 : 7;
    const int characters = digits + 8 + 1;
    m_pView->horizontalHeader()->setDefaultSectionSize(
        m_pView->fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + 8);
}

void CRegisterViewer::CopySelection() {
    const QItemSelection selection = m_pView->selectionModel()->selection();
    if (selection.isEmpty()) return;
    // The ranges are widened to one enclosing rectangle, since the text needs full rows and
    // columns. Selecting rows 0 to 1 of column 0 and row 3 of column 2 copies rows 0 to 3 of
    // columns 0 to 2, with the unselected cells between.
    int top = selection.first().top();
    int bottom = selection.first().bottom();
    int left = selection.first().left();
    int right = selection.first().right();
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    // The clipboard takes ownership of the data object.
    QApplication::clipboard()->setMimeData(
        MatrixTextMimeData(m_pModel->BlockText(top, bottom, left, right)));
}

#include "ui/qt/RegisterBrowser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "document/KorvDoc.h"
#include "exchange/MatrixText.h"
#include "ui/DisplayFormat.h"
#include "ui/qt/RegisterViewer.h"
#include "words/RegisterLetters.h"

namespace {

// The registers in the order they are listed: the letters A to Z without O.
constexpr const char* kLetters = registers::kAllLetters.data();

QString Long(double value) {
    return QString::fromStdString(FormatLong(value));
}

// The results a register holds computed values of.
QString CachedText(const CMatrix& m) {
    // Each result is read only after its Has test, and those not held are left out. A register
    // with just a condition and a 1-norm gives "cond ...; 1_norm ..."; one with none gives an
    // empty text.
    QStringList parts;
    if (m.HasDeterminant())
        parts << QStringLiteral("det %1, %2")
                     .arg(Long(m.Determinant().m_re), Long(m.Determinant().m_im));
    if (m.HasCondition()) parts << QStringLiteral("cond %1").arg(Long(m.Condition()));
    if (m.HasNorm1()) parts << QStringLiteral("1_norm %1").arg(Long(m.Norm1()));
    if (m.HasNorm2()) parts << QStringLiteral("2_norm %1").arg(Long(m.Norm2()));
    if (m.HasNormMax()) parts << QStringLiteral("max_norm %1").arg(Long(m.NormMax()));
    return parts.join(QStringLiteral("; "));
}

} // namespace

QStringList RegisterRowTexts(char letter, const CMatrix& matrix) {
    // The six texts must stay in the order of the header labels set in the constructor, since
    // Refresh places them by position.
    return {QString(QLatin1Char(letter)),
            QStringLiteral("%1 x %2").arg(matrix.Rows()).arg(matrix.Cols()),
            QString::fromStdString(matrix.Kind()),
            QString::fromStdString(matrix.Caption()),
            HasImaginaryPart(matrix) ? QStringLiteral("complex") : QStringLiteral("real"),
            CachedText(matrix)};
}

CRegisterBrowser::CRegisterBrowser(CKorvDoc& doc, QWidget* parent)
    : QWidget(parent, Qt::Window), m_doc(doc), m_pTable(new QTableWidget(CKorvDoc::kRegisters, 6)),
      m_pOpen(new QPushButton(QStringLiteral("&Open"))),
      m_pRecall(new QPushButton(QString::fromLatin1(kRecallIntoU))) {
    setWindowTitle(QString::fromLatin1(kRegistersTitle));
    setAccessibleName(QString::fromLatin1(kRegistersTitle));
    m_pTable->setAccessibleName(QStringLiteral("Register list"));
    m_pOpen->setAccessibleName(QStringLiteral("Open register"));
    m_pRecall->setAccessibleName(QString::fromLatin1(kRecallIntoU));
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("Register"), QStringLiteral("Size"),
                                         QStringLiteral("Kind"), QStringLiteral("Caption"),
                                         QStringLiteral("Realness"), QStringLiteral("Cached")});
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->horizontalHeader()->setStretchLastSection(true);

    connect(m_pOpen, &QPushButton::clicked, this, [this] { OpenSelected(); });
    connect(m_pRecall, &QPushButton::clicked, this, &CRegisterBrowser::RecallSelected);
    connect(m_pTable, &QTableWidget::cellDoubleClicked, this, [this] { OpenSelected(); });

    // The table and buttons were created without a parent; adding them to the layouts makes this
    // window their owner.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pOpen);
    buttons->addWidget(m_pRecall);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTable);
    layout->addLayout(buttons);
    resize(640, 560);
    Refresh();
    // Comes last, so that an update from the document meets a finished, filled table.
    m_doc.AddView(*this);
}

CRegisterBrowser::~CRegisterBrowser() {
    // Uses the document, which must therefore still exist here.
    m_doc.RemoveView(*this);
}

void CRegisterBrowser::UpdateData(bool store) {
    // The table cannot be edited, so a request to store has nothing to write back.
    if (!store) Refresh();
}

void CRegisterBrowser::Refresh() {
    for (int row = 0; row < CKorvDoc::kRegisters; ++row) {
        const QStringList texts =
            RegisterRowTexts(kLetters[row], *m_doc.GetRegister(kLetters[row]));
        for (int col = 0; col < texts.size(); ++col) {
            QTableWidgetItem* item = m_pTable->item(row, col);
            // Items are created on the first fill and owned by the table. Later fills change just
            // their texts, which keeps the selection and the current row.
            if (item == nullptr) {
                item = new QTableWidgetItem;
                m_pTable->setItem(row, col, item);
            }
            item->setText(texts[col]);
        }
    }
}

char CRegisterBrowser::SelectedLetter() const {
    // Without a current cell the row is -1, which the range test turns into U.
    const int row = m_pTable->currentRow();
    return row >= 0 && row < CKorvDoc::kRegisters ? kLetters[row] : 'U';
}

CRegisterViewer* CRegisterBrowser::OpenSelected() {
    const char letter = SelectedLetter();
    auto* viewer = new CRegisterViewer(m_doc, letter, this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    return viewer;
}

void CRegisterBrowser::RecallSelected() {
    m_doc.EvaluateCommand(std::string(1, SelectedLetter()));
}

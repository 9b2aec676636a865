// Time from Evaluate to the grid showing a 16 x 16 complex result, offscreen:
// the command, the refresh of the view and the widgets painting their texts.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cmath>

#include "document/KorvDoc.h"
#include "platform/MessageBox.h"
#include "ui/ControlIds.h"
#include "ui/qt/DocumentWindow.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/RegisterViewer.h"
#include "ui/qt/SpreadsheetForm.h"

namespace {

// A well-conditioned complex 16 x 16 matrix: a dominant diagonal and smooth
// off-diagonal elements.
CMatrix ComplexInput() {
    const std::uint32_t n = 16;
    CMatrix m(n, n);
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j) {
            const double re = i == j ? 20.0 + i : 1.0 / (1.0 + i + j);
            const double im = std::sin(0.7 * i + 0.3 * j);
            m.SetElement(i, j, CComplex(re, im));
        }
    return m;
}

void EvaluateToGrid(benchmark::State& state, const char* command) {
    CSilentMessageBox messages;
    CMainWindow window(messages);
    window.resize(1200, 800);
    window.show();
    // A new calculator: an empty matrix file opened as the program opens one.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.mtx"));
    QFile(path).open(QIODevice::WriteOnly);
    CDocumentWindow* document = window.OpenDocument(path.toStdString());
    CSpreadsheetForm& form = document->Form();
    const CMatrix input = ComplexInput();
    for (auto _ : state) {
        state.PauseTiming();
        document->Document().U() = input;
        form.Expression()->setEditText(QString::fromLatin1(command));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form.Button(ctl::kEvaluate)->click();
        QCoreApplication::processEvents(); // the cells paint their new texts
    }
    const CMatrix& u = document->Document().U();
    state.counters["rows"] = u.Rows();
    state.counters["cols"] = u.Cols();
}

void BM_EvaluateQrAlgToGrid(benchmark::State& state) {
    EvaluateToGrid(state, "qr_alg(U)");
}
void BM_EvaluateInverseToGrid(benchmark::State& state) {
    EvaluateToGrid(state, "inv(U)");
}

BENCHMARK(BM_EvaluateQrAlgToGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateInverseToGrid)->Unit(benchmark::kMillisecond);

// A 2048 x 2048 complex register opened in its viewer and scrolled to its last
// cell, painted: the goal is well under 200 ms.
void BM_RegisterViewerOpensAndScrollsToTheLastCell(benchmark::State& state) {
    const std::uint32_t n = 2048;
    CMatrix big(n, n);
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j)
            big.SetElement(i, j, CComplex(1.0 / (1.0 + i + j), std::sin(0.1 * i)));
    for (auto _ : state) {
        CRegisterViewer viewer('A', big);
        viewer.show();
        CRegisterModel& model = *viewer.Model();
        viewer.View()->scrollTo(model.index(static_cast<int>(n) - 1, static_cast<int>(n) - 1));
        viewer.View()->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.counters["cells"] = static_cast<double>(n) * n;
}
BENCHMARK(BM_RegisterViewerOpensAndScrollsToTheLastCell)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

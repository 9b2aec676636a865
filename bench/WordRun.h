#pragma once
// Runs one word of the numerical algorithms on operand slots the way the
// evaluator leaves them, without the display: slot 0 the copy of U, the
// operands in slots 1 and 2, register pointers at scratch registers.

#include <benchmark/benchmark.h>

#include <array>

#include "platform/MessageBox.h"
#include "words/AlgorithmCommand.h"

namespace benchmatrices {

template <typename TMessages> struct CWordRun {
    TMessages messages;
    COperandStack stack{messages};
    std::array<CMatrix, kRegisterCount> registers;

    CWordRun() {
        for (int i = 0; i < kRegisterCount; ++i)
            stack.Designate(i, registers[i]);
    }
    void Load(const CMatrix& left, const CMatrix* right) {
        stack.Restart();
        stack.Push();
        stack.Current() = left;
        if (!right) return;
        stack.Push();
        stack.Current() = *right;
    }
};

// Times command on fresh copies of its operands at every iteration.
template <typename TMessages = CSilentMessageBox>
void RunWord(benchmark::State& state, AlgorithmCommand command, const CMatrix& left,
             const CMatrix* right) {
    CWordRun<TMessages> run;
    for (auto _ : state) {
        run.Load(left, right);
        command(run.stack);
        benchmark::DoNotOptimize(run.stack.Current().Row(0).Data());
    }
}

} // namespace benchmatrices

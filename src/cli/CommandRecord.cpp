/*
 * Packs the outcome of one command into a JSON object, reading the scalar and the registers from
 * the document as they stand at the call, so it belongs after the command has run. Messages keep
 * the order of the vector.
 */
#include "cli/CommandRecord.h"

#include "document/KorvDoc.h"

CJson MessagesToJson(const std::vector<CMessageEntry>& messages) {
    CJson list = CJson::array();
    for (const CMessageEntry& entry : messages) {
        CJson message;
        message["text"] = entry.text;
        message["buttons"] = ButtonsName(entry.buttons);
        message["answer"] = AnswerName(entry.answer);
        list.push_back(std::move(message));
    }
    return list;
}

CJson MakeCommandRecord(const std::string& command, const std::vector<CMessageEntry>& messages,
                        const CKorvDoc& doc, const CScalarLine& scalarLine,
                        const std::string& registers) {
    CJson record;
    record["command"] = command;
    record["messages"] = MessagesToJson(messages);
    record["scalar"] = JsonComplex(doc.Scalar());
    CJson line;
    line["label"] = scalarLine.m_label;
    line["re"] = scalarLine.m_reText;
    line["im"] = scalarLine.m_imText;
    record["scalarLine"] = std::move(line);
    CJson matrices = CJson::object();
    for (char letter : registers) {
        // A letter for which the document has no matrix gets no key. With an empty registers
        // string the "registers" key is still written, holding an empty object.
        const CMatrix* matrix = doc.GetRegister(letter);
        if (matrix != nullptr) matrices[std::string(1, letter)] = MatrixToJson(*matrix);
    }
    record["registers"] = std::move(matrices);
    return record;
}

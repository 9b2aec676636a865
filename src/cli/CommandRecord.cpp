/*
 * Builds the report of one command in two stages. First the small members are collected into an
 * object from the document, the messages and the scalar line; later that object is turned into
 * text and the registers are added as they are read from the document. The document must therefore
 * still hold the command's result when the line is written.
 */
#include "cli/CommandRecord.h"

#include <ostream>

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
                        const CKorvDoc& doc, const CScalarLine& scalarLine) {
    CJson record;
    record["command"] = command;
    record["messages"] = MessagesToJson(messages);
    record["scalar"] = JsonComplex(doc.Scalar());
    CJson line;
    line["label"] = scalarLine.m_label;
    line["re"] = scalarLine.m_reText;
    line["im"] = scalarLine.m_imText;
    record["scalarLine"] = std::move(line);
    // Without figures the key is left out altogether rather than written as null.
    if (const std::optional<SAccuracy>& accuracy = doc.LastAccuracy()) {
        CJson figures;
        figures["word"] = accuracy->m_word;
        figures["condition"] = JsonNumber(accuracy->m_condition);
        figures["backwardError"] = JsonNumber(accuracy->m_backwardError);
        figures["digits"] = accuracy->m_digits;
        record["accuracy"] = std::move(figures);
    }
    return record;
}

void WriteRecordLine(std::ostream& out, const CJson& head, const CKorvDoc& doc,
                     const std::string& registers) {
    CJson members = head;
    CJson error;
    // The error is taken out of the copy so that it can be written after the registers.
    if (members.contains("error")) {
        error = std::move(members["error"]);
        members.erase("error");
    }
    std::string start = JsonLine(members);
    start.pop_back(); // the closing brace: the registers follow
    CJsonStreamWriter writer(out);
    writer.Text(start.c_str());
    // An empty head leaves only "{", of size 1, and takes no comma; a head with members is longer
    // and needs one.
    writer.Text(start.size() > 1 ? ",\"registers\":{" : "\"registers\":{");
    bool bFirst = true;
    for (char letter : registers) {
        const CMatrix* matrix = doc.GetRegister(letter);
        // Skipped before the comma is decided, so a missing first letter leaves no stray comma.
        if (matrix == nullptr) continue;
        if (!bFirst) writer.Text(",");
        bFirst = false;
        writer.Value(std::string(1, letter));
        writer.Text(":");
        writer.Matrix(*matrix);
    }
    writer.Text("}");
    if (!error.is_null()) {
        writer.Text(",\"error\":");
        writer.Value(error);
    }
    writer.Text("}\n");
}

#pragma once
// Part data between the document and a multi-line text box. The document holds the data
// with CR LF line ends, as the library file does; the box shows and returns plain line breaks.
// A lone CR or LF in the data would become a plain line break in the box and come back as CR LF,
// so the box shows it as a picture of its own (an arrow), which turns back into it.
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace partshelf {

// Fills the box with data, each CR LF one line break.
void showPartData(QPlainTextEdit& box, std::u16string_view data);

// The box's text as data: every line break becomes CR LF, a picture the character it pictures,
// every other character stays as typed (tabs, spaces at line ends, non-breaking spaces). Data that
// is not empty ends with CR LF, so that the end line written after it starts a line of its own.
std::u16string partDataOf(const QPlainTextEdit& box);

}  // namespace partshelf

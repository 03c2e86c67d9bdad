#pragma once
// Part data between the collection and a multi-line text box. The collection holds the data
// with CR LF line ends, as the library file does; the box shows and returns plain line breaks.
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace partshelf {

// Fills the box with data, each CR LF one line break.
void showPartData(QPlainTextEdit& box, std::u16string_view data);

// The box's text as data: every line break becomes CR LF, every other character stays as typed
// (tabs, spaces at line ends, non-breaking spaces); no line break is added at the end.
std::u16string partDataOf(const QPlainTextEdit& box);

}  // namespace partshelf

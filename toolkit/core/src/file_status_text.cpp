#include "toolkit/file_status_text.h"

#include "toolkit/text.h"

namespace toolkit {
namespace {

std::u16string_view kindText(FileError error) {
  switch (error) {
    case FileError::NotFound:
      return u"ファイルが見つかりません。";
    case FileError::NotAFile:
      return u"通常のファイルではありません。";
    case FileError::OpenFailed:
      return u"ファイルを開けません。";
    case FileError::ReadFailed:
      return u"ファイルを読み込めません。";
    case FileError::TooLarge:
      return u"ファイルが大きすぎます (2 GiB まで)。";
    case FileError::ReadOnly:
      return u"ファイルは読み取り専用です。";
    case FileError::Busy:
      return u"ほかのプログラムがファイルを変更中です。しばらくしてからやり直してください。";
    case FileError::WriteFailed:
      return u"ファイルに書き込めません。";
    case FileError::None:
      break;
  }
  return {};
}

}  // namespace

std::u16string fileStatusText(const FileStatus& status) {
  std::u16string text(kindText(status.error));
  if (!text.empty() && status.reason) text += u"\n(" + fromUtf8(status.reason.message()) + u")";
  if (!status.recoveryCopy.empty()) {
    text += u"\nファイルは書きかけのまま残りました。変更前の内容は次のファイルにあります：\n" +
            textFromPath(status.recoveryCopy);
  }
  return text;
}

std::u16string recoveryNotice(const std::filesystem::path& library) {
  const std::vector<std::filesystem::path> copies = recoveryCopiesOf(library);
  if (copies.empty()) return {};
  std::u16string text =
      u"このライブラリの保存が中断されました。保存前の内容は次のファイルに残っています：";
  for (const std::filesystem::path& copy : copies)
    text += u"\n" + textFromPath(copy);
  return text;
}

}  // namespace toolkit

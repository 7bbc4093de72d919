/*
 * Wraps a C stdio stream: Open closes any earlier stream and takes its new one from
 * OpenRegularFile, and the destructor closes the last. With no stream open, Read returns 0, Write
 * does nothing and Flush fails.
 */
#include "platform/file.h"

#include <cerrno>

#include "platform/core/file_system.h"

namespace {

platform::FileAccess AccessFor(UINT nOpenFlags) {
  // modeCreate counts only together with modeWrite; on its own the file is opened for reading.
  if ((nOpenFlags & CFile::modeWrite) == 0) return platform::FileAccess::Read;
  return (nOpenFlags & CFile::modeCreate) ? platform::FileAccess::CreateOrTruncate
                                          : platform::FileAccess::ReadWrite;
}

}  // namespace

CFile::~CFile() { Close(); }

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags) {
  Close();
  m_nError = 0;
  m_file = platform::OpenRegularFile(lpszFileName, AccessFor(nOpenFlags), m_nError);
  return m_file ? TRUE : FALSE;
}

void CFile::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  return m_file ? static_cast<UINT>(std::fread(lpBuf, 1, nCount, m_file)) : 0;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  // The error stays in m_nError through later good writes until Open resets it, so a caller can
  // check once at the end.
  if (m_file && nCount && std::fwrite(lpBuf, 1, nCount, m_file) != nCount) m_nError = errno;
}

BOOL CFile::Flush() { return m_file && std::fflush(m_file) == 0; }

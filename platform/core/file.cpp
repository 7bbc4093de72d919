#include "platform/file.h"

#include <cerrno>
#include <sys/stat.h>

CFile::~CFile() { Close(); }

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags) {
  Close();
  m_nError = 0;
  const bool writing = (nOpenFlags & modeWrite) != 0;
  if (!writing) {
    // Only regular files are documents: a directory or a device is refused up front.
    struct stat info {};
    if (::stat(lpszFileName, &info) != 0) {
      m_nError = errno;
      return FALSE;
    }
    if (!S_ISREG(info.st_mode)) {
      m_nError = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
      return FALSE;
    }
  }
  m_file = std::fopen(lpszFileName, writing ? ((nOpenFlags & modeCreate) ? "wb" : "r+b") : "rb");
  if (!m_file) {
    m_nError = errno;
    return FALSE;
  }
  m_strFileName = lpszFileName;
  return TRUE;
}

void CFile::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  return m_file ? static_cast<UINT>(std::fread(lpBuf, 1, nCount, m_file)) : 0;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (m_file && nCount && std::fwrite(lpBuf, 1, nCount, m_file) != nCount) m_nError = errno;
}

BOOL CFile::Flush() { return m_file && std::fflush(m_file) == 0; }

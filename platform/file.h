// CFile: a file opened for reading or writing; CArchive: the stream a document's Serialize
// writes to or reads from.
#pragma once

#include <cstdio>

#include "platform/object.h"
#include "platform/types.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeCreate = 0x1000,  // with modeWrite: create or truncate
  };

  CFile() = default;
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens only regular files, and never waits on a pipe or a device. FALSE on failure,
  // with errno kept in m_nError.
  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags);
  void Close();
  UINT Read(void* lpBuf, UINT nCount);
  void Write(const void* lpBuf, UINT nCount);
  BOOL Flush();

  int m_nError = 0;

 private:
  std::FILE* m_file = nullptr;
};

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1 };

  CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsStoring() const { return m_nMode == store; }
  UINT Read(void* lpBuf, UINT nMax) { return m_pFile->Read(lpBuf, nMax); }
  void Write(const void* lpBuf, UINT nMax) { m_pFile->Write(lpBuf, nMax); }
  void Flush() { m_pFile->Flush(); }
  void Close() { Flush(); }

 private:
  CFile* m_pFile;
  UINT m_nMode;
};

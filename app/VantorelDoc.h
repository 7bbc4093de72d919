// The document: it holds no data, so saving writes an empty file and opening reads nothing.
#pragma once

#include "platform/framework.h"

class CVantorelDoc : public CDocument {
  DECLARE_DYNCREATE(CVantorelDoc)

 public:
  BOOL OnNewDocument() override;
  void Serialize(CArchive& ar) override;

  DECLARE_MESSAGE_MAP()
};

#include "app/VantorelDoc.h"

IMPLEMENT_DYNCREATE(CVantorelDoc, CDocument)

BEGIN_MESSAGE_MAP(CVantorelDoc, CDocument)
END_MESSAGE_MAP()

// There is no data to reset.
BOOL CVantorelDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

// Nothing to store and nothing to load.
void CVantorelDoc::Serialize(CArchive&) {}

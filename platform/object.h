// The root of the framework's classes and creation by class: a CRuntimeClass names a class
// and holds a factory for it, so the document template can make documents, frames and
// views knowing only their classes.
#pragma once

#include "platform/types.h"

class CArchive;
class CObject;

struct CRuntimeClass {
  LPCTSTR m_lpszClassName;
  CObject* (*m_pfnCreateObject)();  // null for classes that cannot be created by class
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class, or null when the class is not dynamically creatable.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  // Writes or reads the object's data; the root has none.
  virtual void Serialize(CArchive& ar);

  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// In the class declaration: the class's run-time class and its factory.
#define DECLARE_DYNCREATE(class_name)                       \
 public:                                                    \
  static const CRuntimeClass class##class_name;             \
  const CRuntimeClass* GetRuntimeClass() const override;    \
  static CObject* CreateObject();

// In one source file: defines the run-time class with the class's name and its base.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                   \
  CObject* class_name::CreateObject() { return new class_name; }                          \
  const CRuntimeClass class_name::class##class_name = {#class_name, &class_name::CreateObject, \
                                                       RUNTIME_CLASS(base_class_name)};    \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

// For framework classes that are not created by class but take part in IsKindOf.
#define DECLARE_DYNAMIC(class_name)             \
 public:                                        \
  static const CRuntimeClass class##class_name; \
  const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                   \
  const CRuntimeClass class_name::class##class_name = {#class_name, nullptr,             \
                                                       RUNTIME_CLASS(base_class_name)};  \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

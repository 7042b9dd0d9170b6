#pragma once
// Pages and controls are objects of the runtime: each has a name, the id of its interface
// (reported with an error raised on it) and a count of the references handlers hold on it.

#include "design/guid.h"

#include <QString>
#include <cassert>
#include <utility>

namespace forms {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // "Form7" for a page, "Form7.Check1" for a control.
    const QString& name() const { return name_; }
    const design::Guid& interfaceId() const { return interfaceId_; }

    int refCount() const { return refs_; }
    void addRef() { ++refs_; }
    void release() {
        assert(refs_ > 0 && "released an object that holds no reference");
        --refs_;
    }

protected:
    Object(QString name, const design::Guid& interfaceId)
        : name_(std::move(name)), interfaceId_(interfaceId) {}

private:
    QString name_;
    design::Guid interfaceId_;
    int refs_ = 0;
};

// A counted reference: holds one count on its object for as long as it lives.
template <class T> class Ref {
public:
    Ref() = default;
    explicit Ref(T& object) : p_(&object) { p_->addRef(); }
    Ref(const Ref& other) : p_(other.p_) {
        if (p_)
            p_->addRef();
    }
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~Ref() { reset(); }

    void reset() {
        if (p_)
            std::exchange(p_, nullptr)->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

} // namespace forms

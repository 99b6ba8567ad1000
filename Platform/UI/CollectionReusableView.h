#pragma once

#include "Platform/UI/View.h"

namespace platform {

// A view the collection view recycles: taken off screen, parked under its reuse identifier and
// handed out again after prepareForReuse().
class CollectionReusableView : public View {
    Q_OBJECT
public:
    explicit CollectionReusableView(QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    virtual void prepareForReuse() {}

private:
    friend class CollectionView;
    QString m_reuseIdentifier;
    QString m_poolKey;
};

} // namespace platform

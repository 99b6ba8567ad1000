#pragma once

#include "App/Content/Post.h"
#include "App/Content/Tag.h"
#include "Platform/Store/StoreEntities.h"

namespace app {

// Ties a record entity to the content record kept whole in its `jsonData`. `fill` copies the
// entity's key columns out of the record (an absent field stores the empty text) and encodes the
// record; saving is the caller's.
template <class T> struct ManagedObjectConvertible;

template <> struct ManagedObjectConvertible<platform::CDPage> {
    using ModelType = Page;
    static void fill(platform::CDPage& object, const Page& record);
};

template <> struct ManagedObjectConvertible<platform::CDCategory> {
    using ModelType = Category;
    static void fill(platform::CDCategory& object, const Category& record);
};

template <> struct ManagedObjectConvertible<platform::CDTag> {
    using ModelType = Tag;
    static void fill(platform::CDTag& object, const Tag& record);
};

// Posts and their search rows are written by the post store; the generic routines only read them.
template <> struct ManagedObjectConvertible<platform::CDPost> {
    using ModelType = Post;
};

template <class T> using ModelOf = typename ManagedObjectConvertible<T>::ModelType;

} // namespace app

#pragma once

#include "App/Content/Post.h"
#include "App/Content/User.h"
#include "App/Settings/StoredKeys.h"

// The typed keys whose values are content records.
namespace app::TypedDefaultsKeys {
inline constexpr TypedDefaultsKey<UserDetailModel> newUsers{"newUsers"};
inline constexpr TypedDefaultsKey<QList<PostBookMark>> bookMarkedValue{"bookMarkedValue"};
inline constexpr TypedDefaultsKey<Page> pageData{"pageData"};
} // namespace app::TypedDefaultsKeys

/*
 * Declares the article list screen, a view controller that privately serves as data source and
 * delegate of its own collection view, so only it can register itself in those roles. The two
 * counts set how many rows exist and how many of them already show content.
 */
#pragma once

#include "Platform/UI/CollectionView.h"
#include "Platform/UI/ViewController.h"

namespace demo {

// A list of articles with thumbnails; the last rows are still loading and show skeletons.
class DemoScreen : public platform::ViewController,
                   private platform::CollectionViewDataSource,
                   private platform::CollectionViewDelegate {
    Q_OBJECT
public:
    // Rows with an index below this show content, and the rest show skeletons. With kRows at 9,
    // rows 4 to 8 are placeholders.
    static constexpr int kLoadedRows = 4;
    static constexpr int kRows = 9;

protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;
    void traitCollectionDidChange(const platform::TraitCollection& previous) override;

private:
    int numberOfItems(platform::CollectionView*, int) override { return kRows; }
    platform::CollectionViewCell* cellForItem(platform::CollectionView* view,
                                              const platform::IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(platform::CollectionView*, platform::CollectionViewLayout*,
                                      const platform::IndexPath&) override;
    void applyColors();

    // Created in loadView and parented to the screen's view. It stays null until then.
    platform::CollectionView* m_list = nullptr;
};

} // namespace demo

#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Scene.h"
#include "online/account/User.h"

namespace virelle {

class TableRow;
class TableView;
class Text;
struct LeaderBoardParams;
struct RankRow;
struct Services;

/// A full-screen ranking of friends under a title, ending in a row that invites more of them.
///
/// It is opened with LeaderBoardParams and kept when left: each entry shows the list it is given.
class LeaderBoard : public Scene {
public:
    explicit LeaderBoard(Services& services);

    bool onKeyEvent() override;
    void hide();
    /// Centres the cup and the title as a pair.
    void reAlignHeader();

private:
    void sceneCreated(const SceneEvent& event) override;
    void sceneWillEnter(const SceneEvent& event) override;

    void addHeader();
    void addList();
    void fillList(const LeaderBoardParams& params);
    void drawRow(TableRow& row);
    void drawRecord(TableRow& row, const RankRow& record);
    void drawInvitation(TableRow& row);
    void guarded(std::string_view operation, const Action& action);

    Services& m_services;
    std::vector<RankRow> m_rankData;
    std::optional<std::string> m_previousScene;
    Handle<Group> m_headerPair;
    Handle<Text> m_title;
    Handle<TableView> m_list;
};

} // namespace virelle

-- The home tab: its extra pages and festival pictures for "init", the newest client build for
-- "get_version", the points-mall and new-user coupons, the returning-user offers and gifts.

-- Extra pages of the home tab ("init" data.menu_extend.list), in sort order.
CREATE TABLE home_pages (
    id INTEGER PRIMARY KEY,
    title TEXT NOT NULL,
    extend_id TEXT NOT NULL,
    slider_id TEXT NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0
);
INSERT INTO home_pages (id, title, extend_id, slider_id, sort) VALUES
    (1, '新游推荐', '11', '21', 10),
    (2, '独家福利', '12', '22', 20);

-- The festival theme's tab-bar pictures and title colours ("init" data.theme.app_bottom_info),
-- by key; picture values are addresses on the web host.
CREATE TABLE home_theme (key TEXT PRIMARY KEY, value TEXT NOT NULL);
INSERT INTO home_theme (key, value) VALUES
    ('index_button_selected_icon', '{web}/img/theme/index_on.png'),
    ('index_button_default_icon', '{web}/img/theme/index_off.png'),
    ('server_button_selected_icon', '{web}/img/theme/server_on.png'),
    ('server_button_default_icon', '{web}/img/theme/server_off.png'),
    ('center_button_icon', '{web}/img/theme/center.png'),
    ('type_button_selected_icon', '{web}/img/theme/type_on.png'),
    ('type_button_default_icon', '{web}/img/theme/type_off.png'),
    ('service_button_selected_icon', '{web}/img/theme/service_on.png'),
    ('service_button_default_icon', '{web}/img/theme/service_off.png'),
    ('button_default_color', '#777777'),
    ('button_selected_color', '#E8382F');

-- Client builds ("get_version" answers the newest by vercode); the newest is the client's own
-- build (app.version 100), so the home tab shows its message button.
CREATE TABLE app_versions (
    vercode INTEGER PRIMARY KEY,
    appdir TEXT NOT NULL,
    update_content TEXT NOT NULL,
    isforce TEXT NOT NULL DEFAULT '0'
);
INSERT INTO app_versions (vercode, appdir, update_content) VALUES
    (100, 'itms-services://?action=download-manifest&url={web}/download/manifest.plist',
     '版本：1.0.0|安装包大小：38.6M|游戏下载速度提升，安装更稳定|修复部分机型启动时闪退的问题|优化代金券与礼包的领取流程');

-- Returning-user offers by user: type_id '1' a gift (record mt_record_id, claimed once: its
-- points and the vouchers granted under the record id in 66-coupon-popups.sql; content is the
-- card's headline), '3' a recall page (content) with its add_time; endtime in Unix seconds.
CREATE TABLE user_recall (
    uid INTEGER PRIMARY KEY,
    type_id TEXT NOT NULL,
    add_time INTEGER NOT NULL DEFAULT 0,
    endtime TEXT NOT NULL DEFAULT '',
    content TEXT NOT NULL DEFAULT '',
    intergral TEXT NOT NULL DEFAULT '0',
    mt_record_id TEXT NOT NULL DEFAULT '',
    claimed INTEGER NOT NULL DEFAULT 0
);
INSERT INTO user_recall (uid, type_id, add_time, endtime, content, intergral, mt_record_id) VALUES
    (10002, '1', 1719000000, '1924991999', '欢迎回来！回归礼包已为你备好', '500', 'MT2001');

-- Messages of the customer service ("msg_kefumsg", after an id) and of the games a user
-- collected ("msg_gamechange", since a time) live in the messages table of 20-content.sql.
INSERT INTO messages (mid, uid, message_type, msgtitle, msgcontent, gameid, jump, jump_title, cancopy, logtime) VALUES
    (4101, 10001, 4, '《星河战纪》版本更新', '新资料片“群星之门”上线，登录即送限定坐骑。', 101,
     '{"page_type":"gameinfo","param":{"gameid":101,"game_type":1}}', '查看详情', 0, 1709270000),
    (4102, 10001, 1, '返利码已发放', '您的返利码：FL-8Q2M-7KXD，请在游戏内兑换。', 101, '', '', 1, 1709270100),
    (4103, 10002, 4, '《九州仙缘》开新服', '新服“九州-青云”今日10:00开启，快来抢占先机。', 202, '', '', 0, 1709270200);

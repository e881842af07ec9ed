-- The server-defined pages of the home tab ("top_menu_content"): the games each page lists, by
-- extend id, and the banners of its card carousel, by slider id. The "init" configuration names
-- the pages with their extend and slider ids.

-- More games, listed on those pages.
INSERT INTO games (gameid, game_type, gamename, gameicon, pic, genre_str, label_name, game_label, game_labels, top_labels,
    first_label, discount, flash_discount, is_flash, flash_discount_endtime, max_rate, payrate, client_size, game_summary,
    game_description, benefit_content, rebate_content, download_url, game_download_url, screenshot, video_pic, video_url,
    coupon_amount, coupon_num, has_coupon, play_count, favorite_count, comment_count, game_online_time, sort)
VALUES
    (106, 1, '神域召唤', '{web}/img/game/106.png', '{web}/img/banner/106.png', '卡牌 奇幻', '送SSR', '开服送SSR',
     '[{"label_name":"送SSR","bgcolor":"#FF5543"}]', '["开服送SSR"]', '{"label_name":"送SSR","bgcolor":"#FF5543"}',
     '', '', 0, '', 0, 0, '732.6', '召唤神灵，守护最后的圣域',
     '《神域召唤》是一款奇幻题材的卡牌养成游戏。召唤上百位神灵与英雄，组建阵容守护圣域。',
     '开服送SSR神灵。', '充值返利15%。', '{web}/dl/106.ipa', 'itms-services://?action=download-manifest&url={web}/dl/106.plist',
     '["{web}/img/shot/1.png"]', '', '', '30', '1', 1, 15230, 820, 0, '2025-04-02', 60),
    (107, 1, '末日方舟', '{web}/img/game/107.png', '{web}/img/banner/107.png', '生存 射击', '无限钻石', '送无限钻石',
     '[{"label_name":"无限钻石","bgcolor":"#288DFF"},{"label_name":"射击","bgcolor":"#34C759"}]', '["送无限钻石"]',
     '{}', '', '', 0, '', 0, 0, '1890.2', '在废土中建造最后的方舟',
     '《末日方舟》是一款末日生存射击游戏。收集物资、建造避难所、与幸存者并肩作战。',
     '上线送无限钻石。', '周充值返利25%。', '{web}/dl/107.ipa', 'itms-services://?action=download-manifest&url={web}/dl/107.plist',
     '["{web}/img/shot/2.png"]', '', '', '0', '0', 0, 11840, 560, 0, '2025-05-18', 70),
    (108, 1, '御剑江湖', '{web}/img/game/108.png', '{web}/img/banner/108.png', '武侠 角色扮演', '满V', '送VIP15',
     '[{"label_name":"满V","bgcolor":"#FF5543"},{"label_name":"武侠","bgcolor":"#FF9500"}]', '["送VIP15"]',
     '{"label_name":"门派","bgcolor":"#AF52DE"}', '', '', 0, '', 0, 0, '1045.0', '御剑乘风，快意江湖',
     '《御剑江湖》是一款国风武侠角色扮演游戏。御剑飞行、门派争锋，体验刀光剑影的江湖。',
     '上线送VIP15。', '累计充值返利30%。', '{web}/dl/108.ipa', 'itms-services://?action=download-manifest&url={web}/dl/108.plist',
     '["{web}/img/shot/3.png"]', '', '', '68', '2', 1, 20410, 1130, 0, '2025-06-06', 80),
    (206, 2, '星际指挥官', '{web}/img/game/206.png', '{web}/img/banner/206.png', '策略 科幻', '0.5折', '充值0.5折',
     '[{"label_name":"0.5折","bgcolor":"#FF5543"}]', '["充值0.5折"]', '{"label_name":"0.5折","bgcolor":"#FF5543"}',
     '0.5', '0.3', 1, '1924991999', 0, 0, '967.4', '指挥舰队，征服星际',
     '《星际指挥官》是一款科幻策略游戏。建设星港、研发科技、指挥舰队在星海中争霸。',
     '充值0.5折。', '', '{web}/dl/206.ipa', 'itms-services://?action=download-manifest&url={web}/dl/206.plist',
     '["{web}/img/shot/1.png"]', '', '', '20', '1', 1, 9120, 430, 0, '2025-03-28', 60),
    (207, 2, '梦幻花园', '{web}/img/game/207.png', '{web}/img/banner/207.png', '休闲 消除', '3折', '充值3折',
     '[{"label_name":"3折","bgcolor":"#FF9500"},{"label_name":"消除","bgcolor":"#5AC8FA"},{"label_name":"治愈","bgcolor":"#34C759"}]',
     '["充值3折"]', '{"label_name":"女性向","bgcolor":"#FF2D55"}', '3', '', 0, '', 0, 0, '288.3', '消除闯关，打造梦幻花园',
     '《梦幻花园》是一款休闲消除游戏。通过消除关卡赚取金币，装扮属于自己的梦幻花园。',
     '充值3折。', '', '{web}/dl/207.ipa', 'itms-services://?action=download-manifest&url={web}/dl/207.plist',
     '["{web}/img/shot/2.png"]', '', '', '0', '0', 0, 8350, 390, 0, '2025-07-01', 70),
    (208, 2, '赤壁烽火', '{web}/img/game/208.png', '{web}/img/banner/208.png', '策略 三国', '1折', '充值1折',
     '[{"label_name":"1折","bgcolor":"#FF2D55"}]', '["充值1折"]', '{"label_name":"1折","bgcolor":"#FF2D55"}',
     '1', '', 0, '', 0, 0, '1210.8', '火烧赤壁，三分天下',
     '《赤壁烽火》是一款三国策略游戏。招募名将、排兵布阵，重现赤壁之战。',
     '充值1折。', '', '{web}/dl/208.ipa', 'itms-services://?action=download-manifest&url={web}/dl/208.plist',
     '["{web}/img/shot/3.png"]', '', '', '40', '2', 1, 13980, 720, 0, '2025-08-15', 80);

-- The games of a page, in order. Extend id 11 ("新游推荐") lists 15 games, so its list has a
-- second page; extend id 12 ("独家福利") lists 8.
CREATE TABLE channel_games (
    eid INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (eid, gameid)
);
INSERT INTO channel_games (eid, gameid, sort) VALUES
    (11, 106, 1), (11, 206, 2), (11, 107, 3), (11, 207, 4), (11, 108, 5), (11, 208, 6), (11, 101, 7), (11, 201, 8),
    (11, 102, 9), (11, 202, 10), (11, 103, 11), (11, 203, 12), (11, 104, 13), (11, 204, 14), (11, 301, 15),
    (12, 108, 1), (12, 207, 2), (12, 105, 3), (12, 205, 4), (12, 106, 5), (12, 302, 6), (12, 208, 7), (12, 303, 8);

-- The banners of a page's card carousel (square pictures).
CREATE TABLE channel_sliders (
    id INTEGER PRIMARY KEY,
    slider_id INTEGER NOT NULL,
    pic TEXT NOT NULL,
    page_type TEXT NOT NULL,
    param TEXT NOT NULL DEFAULT '{}',
    sort INTEGER NOT NULL DEFAULT 0
);
INSERT INTO channel_sliders (id, slider_id, pic, page_type, param, sort) VALUES
    (1, 21, '{web}/img/channel/1.png', 'gameinfo', '{"gameid":106,"game_type":1}', 10),
    (2, 21, '{web}/img/channel/2.png', 'gameinfo', '{"gameid":206,"game_type":2}', 20),
    (3, 21, '{web}/img/channel/3.png', 'url', '{"target_url":"{web}/page/activity/spring.html"}', 30),
    (4, 22, '{web}/img/channel/4.png', 'gameinfo', '{"gameid":108,"game_type":1}', 10),
    (5, 22, '{web}/img/channel/5.png', 'gameinfo', '{"gameid":207,"game_type":2}', 20);

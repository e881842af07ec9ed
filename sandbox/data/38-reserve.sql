-- The games of the reservation page, dated relative to the sandbox's clock (days from its
-- today in UTC+8), so that the lists read the same on any day.
--
-- reserve_games: coming games ("reserve_gamelist_v2"); launch_day > 0 is still to come, 0 or
-- less is online (status "10"). reserve_count is the count before the users' own reservations
-- (game_reservations) are added. Tags are {"label_name", "bgcolor"} lists; pic_arr the
-- screenshots. The voucher a reservation grants is in reserve_coupons.
CREATE TABLE reserve_games (
    gameid INTEGER PRIMARY KEY,
    launch_day INTEGER NOT NULL,
    reserve_count INTEGER NOT NULL DEFAULT 0,
    top_labels_pre TEXT NOT NULL DEFAULT '[]',
    top_labels TEXT NOT NULL DEFAULT '[]',
    pic_arr TEXT NOT NULL DEFAULT '[]',
    sort INTEGER NOT NULL DEFAULT 0
);
INSERT INTO reserve_games (gameid, launch_day, reserve_count, top_labels_pre, top_labels, pic_arr, sort) VALUES
    (104, 1, 12860,
     '[{"label_name":"预约领券","bgcolor":"#FF6B00"},{"label_name":"明日首发","bgcolor":"#FF3787"}]',
     '[{"label_name":"策略","bgcolor":"#288DFF"},{"label_name":"机甲","bgcolor":"#288DFF"},{"label_name":"送千抽","bgcolor":"#288DFF"}]',
     '["{web}/img/shot/1.png","{web}/img/shot/2.png","{web}/img/shot/3.png","{web}/img/shot/1.png"]', 10),
    (205, 1, 5402,
     '[{"label_name":"预约领券","bgcolor":"#FF6B00"}]',
     '[{"label_name":"冒险","bgcolor":"#288DFF"},{"label_name":"解谜","bgcolor":"#288DFF"}]',
     '["{web}/img/shot/3.png","{web}/img/shot/2.png"]', 20),
    (105, 3, 3318,
     '[{"label_name":"预计3天后上线","bgcolor":"#34C759"}]',
     '[{"label_name":"休闲","bgcolor":"#288DFF"},{"label_name":"养成","bgcolor":"#288DFF"}]',
     '["{web}/img/shot/2.png","{web}/img/shot/3.png","{web}/img/shot/1.png","{web}/img/shot/2.png","{web}/img/shot/3.png","{web}/img/shot/1.png","{web}/img/shot/2.png"]',
     30),
    (203, 3, 1207, '[]',
     '[{"label_name":"休闲","bgcolor":"#288DFF"},{"label_name":"冒险","bgcolor":"#288DFF"}]',
     '["{web}/img/shot/2.png","{web}/img/shot/1.png","{web}/img/shot/3.png"]', 40),
    (108, 5, 9731,
     '[{"label_name":"敬请期待","bgcolor":"#AF52DE"},{"label_name":"首发送VIP","bgcolor":"#FF3787"}]',
     '[{"label_name":"武侠","bgcolor":"#288DFF"},{"label_name":"御剑","bgcolor":"#288DFF"},{"label_name":"门派","bgcolor":"#288DFF"},{"label_name":"国风","bgcolor":"#288DFF"},{"label_name":"轻功","bgcolor":"#288DFF"},{"label_name":"结义","bgcolor":"#288DFF"},{"label_name":"江湖","bgcolor":"#288DFF"}]',
     '["{web}/img/shot/1.png","{web}/img/shot/3.png"]', 50),
    (304, 7, 860, '[]', '[{"label_name":"模拟","bgcolor":"#288DFF"}]', 'null', 60),
    (102, 0, 20415,
     '[{"label_name":"今日上线","bgcolor":"#FF5543"}]',
     '[{"label_name":"武侠","bgcolor":"#288DFF"},{"label_name":"动作","bgcolor":"#288DFF"}]',
     '["{web}/img/shot/2.png","{web}/img/shot/3.png"]', 70);

-- first_releases: games released lately ("gamelist_first"), release_day 0 today, -1 yesterday.
CREATE TABLE first_releases (gameid INTEGER PRIMARY KEY, release_day INTEGER NOT NULL, sort INTEGER NOT NULL DEFAULT 0);
INSERT INTO first_releases (gameid, release_day, sort) VALUES
    (106, 0, 10), (206, 0, 20),
    (302, -1, 10), (107, -1, 20),
    (207, -2, 10), (303, -4, 10);

-- Listings for the goods detail page: demo001's in 灵狐物语 (105), a game nobody else lists, so
-- each is the other's related goods: on sale at 100 with a second password and a screenshot
-- without a width, on sale at 58, and one waiting for review without description or password.
INSERT INTO trade_goods (gid, gameid, goods_title, goods_pic, goods_price, show_time, seller_uid, status,
    xh_username, xh_showname, xh_ctime, xh_pay_total, xh_passwd, server_info, goods_description, fail_reason,
    created, verify_time, trade_time, buyer_uid) VALUES
    (760, 105, '灵狐物语 九尾狐满阶 时装全', '{web}/img/shot/2.png', 100, 1708918400, 10001, 3,
     'd1xh105a', '灵狐小号1', 1706558400, 688.8, 'lh7788', '灵山1服', '九尾狐满阶，限定时装全部收集，宗门长老。', '',
     1708908400, 1708918400, 0, 0),
    (761, 105, '灵狐物语 新手号', '{web}/img/shot/1.png', 58, 1708928400, 10001, 3,
     'd1xh105b', '灵狐小号2', 1707558400, 120, '', '灵山2服', '四十级角色，灵宠两只。', '',
     1708923400, 1708928400, 0, 0),
    (762, 105, '灵狐物语 待审核号', '{web}/img/shot/3.png', 30, 1709068400, 10001, 1,
     'd1xh105c', '灵狐小号3', 1708158400, 12, '', '灵山2服', '', '',
     1709068400, 0, 0, 0);

INSERT INTO trade_goods_pics (pid, gid, sort, pic_path, pic_width, pic_height) VALUES
    (7600, 760, 1, '{web}/img/shot/1.png', 0, 0),
    (7601, 760, 2, '{web}/img/shot/3.png', 1334, 750),
    (7602, 761, 1, '{web}/img/shot/2.png', 750, 1334);

en_shield.rsc: the glowing ward a hollow knight (en_knight.rsc) holds before it, made by the
knight with "キャラ作成", which puts it on the layer above itself. It stays in front of its maker, on the side the knight faces, and
stops the heroine's shots there (it takes their hit; a clink tells her) while hurting no
one (damage 0). It goes when its maker dies.
Status cells: 0..2 scratch.

#script 0
所属設定(1)
サイズ設定(12, 22)
HP設定(999)
画像ID設定(shot.png)
画像矩形設定(4, 7)
表示オフセット設定(0, -8)
アニメ設定(1, 5, 4)
ブレンド設定(2)
タスク移動(1)
#end

#script 1
ステータス設定p(0, 死亡フラグ.p, 親ID)
条件タスク移動(2, ステータス[0], !=, 1)
ステータス設定p(0, グループ.p, 親ID)
条件タスク移動(2, ステータス[0], ==, 0)
ステータス設定p(0, 25, 親ID)
条件タスク移動(2, ステータス[0], ==, 1)
ステータス設定p(0, 3, 親ID)
ステータス設定p(1, 4, 親ID)
ステータス設定p(2, 21, 親ID)
#if(ステータス[2] == 0)
ステータス増減(0, 26)
#endif
#if(ステータス[2] == 1)
ステータス増減(0, -26)
#endif
座標ポイント設定(3, ステータス[0], ステータス[1])
座標設定(ポジションX[3], ポジションY[3])
向き設定(ステータス[2])
属性追加(描画を行う)
属性追加(キャラとのあたり判定を行う)
ステータス設定p(0, 22, 自分ID)
#if(ステータス[0] < 999)
効果音(ノーダメ.wav)
HP設定(999)
#endif
待機(1)
タスク移動(1)
#end

#script 2
死亡
#end

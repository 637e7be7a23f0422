// Every global that belongs to the game state, as one X-macro list. The world snapshot
// (snapshot.cpp) copies exactly these; tests/snapshot/snapshot_globals_test.cpp fails when the
// engine gains a writable global that is neither listed here nor named in its list of
// globals that are not game state (assets, compiled scripts, drawing, devices, logs).
//
// AWDN_STATE(name)             the whole object
// AWDN_STATE_ROWS(name, rows)  the first `rows` rows of a [row][col] map layer; rows past the
//                              map are never read (the loader clears them with the map)
//
// Order matters only in that map_height comes before the map layers it sizes.
#pragma once

#define AWDN_SNAPSHOT_LIST(AWDN_STATE, AWDN_STATE_ROWS)    \
  /* character table and the script tasks that drive it */ \
  AWDN_STATE(characters)                                   \
  AWDN_STATE(char_template)                                \
  AWDN_STATE(char_head)                                    \
  AWDN_STATE(char_tail)                                    \
  AWDN_STATE(alloc_cursor)                                 \
  AWDN_STATE(cur_char)                                     \
  AWDN_STATE(task_blocks)                                  \
  AWDN_STATE(cur_task_block)                               \
  AWDN_STATE(cur_slot)                                     \
  AWDN_STATE(cur_command)                                  \
  /* scenes and registrations */                           \
  AWDN_STATE(scene)                                        \
  AWDN_STATE(slow_level)                                   \
  AWDN_STATE(camera_slots)                                 \
  AWDN_STATE(player_slots)                                 \
  AWDN_STATE(boss_slots)                                   \
  /* stage identity and tile map */                        \
  AWDN_STATE(world_no)                                     \
  AWDN_STATE(stage_no)                                     \
  AWDN_STATE(map_width)                                    \
  AWDN_STATE(map_height)                                   \
  AWDN_STATE_ROWS(map_block, map_height)                   \
  AWDN_STATE_ROWS(map_back, map_height)                    \
  /* camera, screen effects and backgrounds */             \
  AWDN_STATE(camera_x)                                     \
  AWDN_STATE(camera_y)                                     \
  AWDN_STATE(shake_x)                                      \
  AWDN_STATE(shake_y)                                      \
  AWDN_STATE(blink_phase)                                  \
  AWDN_STATE(frame_counter)                                \
  AWDN_STATE(bg_color_r)                                   \
  AWDN_STATE(bg_color_g)                                   \
  AWDN_STATE(bg_color_b)                                   \
  AWDN_STATE(back_image)                                   \
  AWDN_STATE(back2_image)                                  \
  AWDN_STATE(back_scroll_x)                                \
  AWDN_STATE(back_scroll_y)                                \
  AWDN_STATE(back2_scroll_x)                               \
  AWDN_STATE(back2_scroll_y)                               \
  AWDN_STATE(back_path_text)                               \
  /* game progress */                                      \
  AWDN_STATE(score)                                        \
  AWDN_STATE(score_shown)                                  \
  AWDN_STATE(lives)                                        \
  AWDN_STATE(weapons)                                      \
  AWDN_STATE(weapon)                                       \
  AWDN_STATE(saved_hp)                                     \
  AWDN_STATE(jump_grace)                                   \
  AWDN_STATE(player_mode)                                  \
  AWDN_STATE(difficulty)                                   \
  AWDN_STATE(play_state)                                   \
  AWDN_STATE(play_frozen)                                  \
  AWDN_STATE(fade_level)                                   \
  AWDN_STATE(game_params)                                  \
  AWDN_STATE(pos_points_x)                                 \
  AWDN_STATE(pos_points_y)                                 \
  AWDN_STATE(debug_level)                                  \
  /* input: bindings and hold counters */                  \
  AWDN_STATE(key_masks)                                    \
  AWDN_STATE(hold_counters)                                \
  AWDN_STATE(key_flag)                                     \
  AWDN_STATE(input_active)                                 \
  AWDN_STATE(debug_keys)                                   \
  /* the game's random numbers */                          \
  AWDN_STATE(kit_random_state)                             \
  /* play screen */                                        \
  AWDN_STATE(intro_timer)                                  \
  AWDN_STATE(life_gauge_shown)                             \
  AWDN_STATE(boss_gauge_shown)                             \
  /* continue prompt, ending and ranking entry */          \
  AWDN_STATE(continue_cursor)                              \
  AWDN_STATE(continue_phase)                               \
  AWDN_STATE(continue_fade)                                \
  AWDN_STATE(ending_state)                                 \
  AWDN_STATE(ending_fade)                                  \
  AWDN_STATE(credits_scroll)                               \
  AWDN_STATE(credit_lines)                                 \
  AWDN_STATE(ranking)                                      \
  AWDN_STATE(entry_phase)                                  \
  AWDN_STATE(entry_place)                                  \
  AWDN_STATE(entry_length)                                 \
  AWDN_STATE(entry_select)                                 \
  AWDN_STATE(entry_char_count)                             \
  AWDN_STATE(entry_scroll)                                 \
  AWDN_STATE(entry_fade)                                   \
  AWDN_STATE(entry_name)                                   \
  AWDN_STATE(entry_chars)                                  \
  /* title and menus */                                    \
  AWDN_STATE(title_state)                                  \
  AWDN_STATE(title_cursor)                                 \
  AWDN_STATE(menu_cursor)                                  \
  AWDN_STATE(menu_items)                                   \
  AWDN_STATE(overlay_alpha)                                \
  AWDN_STATE(overlay_grey)                                 \
  AWDN_STATE(title_scroll)                                 \
  AWDN_STATE(pulse_alpha)                                  \
  AWDN_STATE(pulse_falling)                                \
  AWDN_STATE(title_intro_timer)                            \
  AWDN_STATE(logo_timer)                                   \
  AWDN_STATE(ranking_shown)                                \
  AWDN_STATE(ranking_timer)                                \
  AWDN_STATE(ranking_offset)                               \
  AWDN_STATE(music_timer)

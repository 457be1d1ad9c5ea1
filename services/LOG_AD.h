/*
 * Holds only string constants, so the names are spelled in one place and can be passed straight to
 * AnalyticHelper::LogEvent. In every entry but iad_remove the string equals the constant's name.
 * Most rewarded groups follow one pattern: a bare name, then the same name with _request,
 * _complete and _fail.
 */
#pragma once

namespace trilane {

// Analytics event names of the advertisements (interstitials "iad", rewarded videos "rad").
struct LOG_AD {
  static constexpr char iad_pause_retry[] = "iad_pause_retry";
  static constexpr char iad_pause_home[] = "iad_pause_home";
  static constexpr char iad_game_lose[] = "iad_game_lose";
  static constexpr char iad_game_win[] = "iad_game_win";
  // These three carry no place in their name, unlike the four above.
  static constexpr char iad_request[] = "iad_request";
  static constexpr char iad_success[] = "iad_success";
  // The spelling is part of the event's name, here and in rad_not_availiable; changing the string
  // would make it a different event to whoever reads the log.
  static constexpr char iad_not_availiable[] = "iad_not_availiable";
  // The general rewarded events end in _complete, where the interstitial ones end in _success.
  static constexpr char rad_request[] = "rad_request";
  static constexpr char rad_complete[] = "rad_complete";
  static constexpr char rad_not_availiable[] = "rad_not_availiable";
  // The one constant whose string differs from its name: searching the log for "iad_remove" finds
  // nothing, the event appears as "iad_fail".
  static constexpr char iad_remove[] = "iad_fail";
  // This group has no bare name, only the three suffixed ones; the rad_revived group at the end is
  // the same.
  static constexpr char rad_hack_request[] = "rad_hack_request";
  static constexpr char rad_hack_complete[] = "rad_hack_complete";
  static constexpr char rad_hack_fail[] = "rad_hack_fail";
  // From here to rad_try_character_fail each group has four entries, the bare name first.
  static constexpr char rad_h_currency[] = "rad_h_currency";
  static constexpr char rad_h_currency_request[] = "rad_h_currency_request";
  static constexpr char rad_h_currency_complete[] = "rad_h_currency_complete";
  static constexpr char rad_h_currency_fail[] = "rad_h_currency_fail";
  static constexpr char rad_shop_try[] = "rad_shop_try";
  static constexpr char rad_shop_try_request[] = "rad_shop_try_request";
  static constexpr char rad_shop_try_complete[] = "rad_shop_try_complete";
  static constexpr char rad_shop_try_fail[] = "rad_shop_try_fail";
  static constexpr char rad_shop_buy[] = "rad_shop_buy";
  static constexpr char rad_shop_buy_request[] = "rad_shop_buy_request";
  static constexpr char rad_shop_buy_complete[] = "rad_shop_buy_complete";
  static constexpr char rad_shop_buy_fail[] = "rad_shop_buy_fail";
  static constexpr char rad_gw_collect[] = "rad_gw_collect";
  static constexpr char rad_gw_collect_request[] = "rad_gw_collect_request";
  static constexpr char rad_gw_collect_complete[] = "rad_gw_collect_complete";
  static constexpr char rad_gw_collect_fail[] = "rad_gw_collect_fail";
  static constexpr char rad_gw_unlock[] = "rad_gw_unlock";
  static constexpr char rad_gw_unlock_request[] = "rad_gw_unlock_request";
  static constexpr char rad_gw_unlock_complete[] = "rad_gw_unlock_complete";
  static constexpr char rad_gw_unlock_fail[] = "rad_gw_unlock_fail";
  static constexpr char rad_try_character[] = "rad_try_character";
  static constexpr char rad_try_character_request[] = "rad_try_character_request";
  static constexpr char rad_try_character_complete[] = "rad_try_character_complete";
  static constexpr char rad_try_character_fail[] = "rad_try_character_fail";
  static constexpr char rad_revived_request[] = "rad_revived_request";
  static constexpr char rad_revived_complete[] = "rad_revived_complete";
  static constexpr char rad_revived_fail[] = "rad_revived_fail";
};

}  // namespace trilane

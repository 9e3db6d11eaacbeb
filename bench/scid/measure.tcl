# Times Scid's core on a PGN file: import into a .si4 base, open it again, sort by white,
# search two positions. Prints "name milliseconds" lines.
set pgn [lindex $argv 0]
set base [lindex $argv 1]
proc ms {script} { set t [clock microseconds]; uplevel 1 $script; return [expr {([clock microseconds] - $t) / 1000.0}] }
proc rss {} { set f [open /proc/self/status]; set s [read $f]; close $f; regexp {VmRSS:\s+(\d+)} $s -> kb; return $kb }
if {[lindex $argv 2] eq "import"} {
  file delete {*}[glob -nocomplain $base.si4 $base.sg4 $base.sn4]
  set t [ms { set db [sc_base create $base]; sc_base import $db $pgn }]
  puts "import_ms $t games [sc_base numGames $db]"
  sc_base close $db
  exit 0
}
set before [rss]
set t [ms { set db [sc_base open $base] }]
puts "open_si4_ms $t games [sc_base numGames $db] rss_delta_kb [expr {[rss] - $before}]"
set t [ms { sc_base sortcache $db create "w+" }]
puts "sort_white_ms $t"
set t [ms { sc_base sortcache $db create "e+" }]
puts "sort_event_ms $t"
foreach {name fen} {
  e4e5Nf3 "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"
  middlegame "2r1k2r/3nqppp/1p2p3/1P1p4/Q2Pn3/3BPN2/P4PPP/R3K2R w KQ - 2 16"
} {
  sc_game new
  sc_game startBoard $fen
  set t [ms { sc_filter reset $db dbfilter full; sc_filter search $db dbfilter board Exact 0 0 -filter AND }]
  puts "search_${name}_ms $t found [sc_filter count $db dbfilter]"
}
exit 0

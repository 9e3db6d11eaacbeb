# Run by tkscid (Scid's own interpreter) as scripts/measure-review does: annotates the first
# game of the PGN file given with Scid's Annotate (the first engine of the engine list, every
# move judged, better lines for blunders only, Scid's threshold of one pawn), SCID_DELAY
# milliseconds for each position, writes the annotated game to SCID_OUT and ends.
set ::driverOut $::env(SCID_OUT)
set ::driverDelay $::env(SCID_DELAY)
proc bgerror {message} { puts stderr "bgerror: $message\n$::errorInfo" }
proc driverStart {} {
  set ::windowsDock 0
  ::game::Load 1
  if {![winfo exists .analysisWin1]} { makeAnalysisWin 1 0 }
  after 3000 driverAnnotate
}
proc driverAnnotate {} {
  set ::annotateMoves all
  set ::annotateBlunders blundersonly
  set ::blunderThreshold 1.0
  set ::autoplayDelay $::driverDelay
  set ::initialAnalysis 1
  set ::isBatch 0
  set ::isBatchOpening 0
  set ::useAnalysisBook 0
  startAutoplay
  after 2000 driverWait
}
proc driverWait {} {
  if {$::autoplayMode} { after 500 driverWait; return }
  set f [open $::driverOut w]
  puts $f [sc_game pgn -width 1000]
  close $f
  exit
}
after 6000 driverStart
source /usr/games/scid

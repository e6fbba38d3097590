# awk -f scripts/log-changes.awk OLD NEW
# Compares two autoplay logs line by line, the nth with the nth (a line a day: the day, its phase,
# then "name value" fields, a student's as "name field value field value"), and prints each changed
# line's changed fields with their old and new values and the difference, then a summary a field.
BEGIN { FS = "\t" }
function num(v) { return v ~ /^-?[0-9]+(\.[0-9]+)?$/ }
function set(which, day, key, v) {
  if (!((day, key) in known)) { known[day, key] = 1; order[day, ++count[day]] = key }
  val[which, day, key] = v
  has[which, day, key] = 1
}
function take(which, day,   i, t, m, j, prefix) {
  if (!(day in seenday)) { seenday[day] = 1; days[++ndays] = day; label[day] = $1 }
  line[which, day] = $0
  set(which, day, "phase", $2)
  for (i = 3; i <= NF; i++) {
    m = split($i, t, " ")
    j = 1
    prefix = ""
    if (m % 2 == 1) { prefix = t[1] " "; j = 2 }
    for (; j < m; j += 2) set(which, day, prefix t[j], t[j + 1])
  }
}
FNR == NR { take("old", FNR); next }
{ take("new", FNR) }
function fmt(d) { return (d >= 0 ? "+" : "") sprintf("%.10g", d) }
END {
  changed = 0
  for (n = 1; n <= ndays; n++) {
    day = days[n]
    inold = (("old", day) in line); innew = (("new", day) in line)
    if (inold && innew && line["old", day] == line["new", day]) continue
    changed++
    name = "line " day " (" label[day] ")"
    if (!inold) { print name ": a new line"; continue }
    if (!innew) { print name ": the line is gone"; continue }
    out = ""
    for (k = 1; k <= count[day]; k++) {
      key = order[day, k]
      o = val["old", day, key]; w = val["new", day, key]
      if (has["old", day, key] && has["new", day, key] && o == w) continue
      if (!has["old", day, key]) { part = key " new (" w ")" ; w_only[key]++ }
      else if (!has["new", day, key]) { part = key " gone (was " o ")"; o_only[key]++ }
      else if (num(o) && num(w)) {
        d = w - o
        part = key " " o " -> " w " (" fmt(d) ")"
        if (!(key in lo) || d < lo[key]) lo[key] = d
        if (!(key in hi) || d > hi[key]) hi[key] = d
      } else part = key " " o " -> " w
      if (!(key in fields)) { fields[key] = 1; forder[++nf] = key }
      times[key]++
      out = out (out == "" ? "" : "; ") part
    }
    print name ": " out
  }
  if (!changed) { print "no line changed"; exit }
  print ""
  print "By field (" changed " of " ndays " lines changed):"
  for (i = 1; i <= nf; i++) {
    key = forder[i]
    s = "  " key ": " times[key] (times[key] == 1 ? " line" : " lines")
    if (key in lo) s = s ", by " (lo[key] == hi[key] ? fmt(lo[key]) : fmt(lo[key]) " to " fmt(hi[key]))
    if (key in w_only) s = s ", new in " w_only[key]
    if (key in o_only) s = s ", gone from " o_only[key]
    print s
  }
}

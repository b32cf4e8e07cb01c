#!/usr/bin/env python3
"""Fails on a function of ours that is compiled only where it is used, and that nothing calls, the tests and benchmarks
included: a function defined in a header, and one that a source file defines in a class or declares inline, constexpr
or as a template.

The test `unused` (check_unused.py) cannot see these: the sanitizer build never makes such a function unless a caller
needs it, so no object names it. Making them would take the objects of a second build without inlining, minutes
where this takes seconds. So this check goes by name: it reads the declarations of src, server, tools, tests and
bench with a tokeniser that knows the shapes of a declaration at the level of a namespace or a class, and a function
counts as called when its name occurs elsewhere in those files as a word of the code (comments and strings excepted),
in a macro's body too. A word that only lies in the bodies of functions that this finds uncalled does not count, so
that a helper of dead code goes with it.

Where the language narrows what a word can be, the check narrows it too:
- a member function that takes an object is only named to be called, `name(` or `name<`, to have its address taken,
  `&Class::name`, or in a macro's arguments; for a name that only such functions bear, no other word counts, so a
  variable or a data member of the same name does not hide it;
- a free function is never reached after `.` or `->`;
- a private member of a class without friends is called only in its class's file, or in a file that writes
  `Class::`, where its class's members are defined;
- any other function that is not virtual is called in a source file only when the file includes the function's
  file, directly or not (the precompiled header holds only libraries'); a header's word counts all the same, since
  what a template calls depends on what it is given.
Beyond that it errs only one way: a name shared with another function or with a library's counts as a call. It cannot
be flaky, since it reads only the sources, and it fails on a file whose brackets it cannot follow rather than skip
what it could not read.

A name is not the call of an operator, a constructor or a destructor, nor of what the language calls by itself, so
those are not checked; nor is a function that a macro's expansion defines. A virtual function counts as called when
any function of its name is called, through whatever class; an override counts only when its name is declared
virtual in our code, else it is a library's to call.

    check_unused_inline.py [ROOT]
"""
import bisect
import functools
import re
import sys
from collections import defaultdict, namedtuple
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDERS = ("src", "server", "tools", "tests", "bench")
HEADER = {".h", ".hpp"}
SOURCE = {".cpp"}

# Kept although no code of ours calls them, each for its reason.
ALLOWED = {
    "stopSession": "the analytics plug-in's interface, which a phone's port fills, both starts "
                   "and stops its session, though the game never stops it early",
    "unit_id": "one of the fight library's unit accessors, with unit_pos, unit_cpos, unit_dir and unit_side",
    "unit_side": "one of the fight library's unit accessors, with unit_pos, unit_cpos, unit_dir and unit_id",
}
# What the language calls without its name being spelt: a range-for a range's, the start-up the program's.
IMPLICIT = {"begin", "end", "main"}

# A token and the space and comments before it. Outside a string, a `#` starts a directive.
TOKEN = re.compile(r"""
    (?P<gap>(?:\s+|//[^\n]*|/\*.*?\*/)*)
    (?:(?P<directive>\#(?:[^\n\\]|\\.)*)
  | (?P<raw>(?:u8|[uUL])?R"(?P<delimiter>[^(\s]{0,16})\(.*?\)(?P=delimiter)")
  | (?P<string>(?:u8|[uUL])?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|[uUL])?'(?:\\.|[^'\\\n])+')
  | (?P<number>\.?\d(?:'?[\w.]|[eEpP][+-])*)
  | (?P<word>[A-Za-z_]\w*)
  | (?P<punct>::|->|\.\.\.|&&|\|\||<=>|<<=|>>=|<<|[-+*/%^&|=!<]=|\+\+|--|.))
""", re.VERBOSE | re.DOTALL)
KINDS = {group: kind for kind, group in TOKEN.groupindex.items()}
DEFINE = re.compile(r"[ \t]*\#[ \t]*define[ \t]+(\w+)(.*)", re.DOTALL)

KEYWORDS = set("""
    alignas alignof asm auto bool break case catch char char8_t char16_t char32_t class co_await co_return co_yield
    concept const consteval constexpr constinit const_cast continue decltype default delete do double dynamic_cast
    else enum explicit export extern false final float for friend goto if inline int long mutable namespace new
    noexcept nullptr operator override private protected public register reinterpret_cast requires return short
    signed sizeof static static_assert static_cast struct switch template this thread_local throw true try typedef
    typeid typename union unsigned using virtual void volatile wchar_t while __attribute__ __declspec
""".split())
# What may follow the parameters of a function before its body or the `;` of its declaration.
QUALIFIERS = {"const", "volatile", "&", "&&", "override", "final", "mutable"}


class Token:
    __slots__ = ("text", "line", "kind")

    def __init__(self, text, line, kind):
        self.text, self.line, self.kind = text, line, kind


def tokens(text):
    """The code's tokens, without comments and with each string one token; and its macros, each as its name and the
    tokens of its body."""
    code, macros = [], []
    _lex(text, 1, code, macros)
    return code, macros


def _lex(text, line, code, macros):
    for match in TOKEN.finditer(text):
        group = match.lastindex
        kind, found, gap = KINDS[group], match.group(group), match.group(1)
        if "\n" in gap:
            line += gap.count("\n")
        if kind == "directive":
            if define := DEFINE.match(found):
                # Within a macro's body, `#` and `##` make strings and paste words.
                body = []
                _lex(define.group(2).replace("#", " "), line, body, macros)
                macros.append((define.group(1), body))
        else:
            code.append(Token(found, line, "string" if kind == "raw" else kind))
        if kind in ("directive", "raw", "string"):
            line += found.count("\n")


class Scope:
    """A namespace, or a class with the access of what it declares next and whether it has friends."""
    __slots__ = ("kind", "owner", "access", "friends")

    def __init__(self, kind, owner=None, access="public"):
        self.kind, self.owner, self.access, self.friends = kind, owner, access, False


class Function:
    """A function that a file declares or defines at the level of a namespace or a class."""
    __slots__ = ("name", "file", "line", "name_at", "body", "checked", "overrides", "virtual", "member", "scope",
                 "private")

    def __init__(self, code, file, name_at, end, body, checked, words, scope):
        self.name, self.file, self.line, self.name_at = code[name_at].text, file, code[name_at].line, name_at
        self.body, self.checked, self.scope = body, checked, scope
        self.overrides = any(code[index].text in ("override", "final") for index in range(name_at, end))
        self.virtual = "virtual" in words
        # Whether it is a member function that takes an object; None when it is defined outside its class, whose
        # declaration in the class tells.
        if scope.kind == "class":
            self.member = not {"static", "friend"} & words
        else:
            self.member = None if _qualifier(code, name_at) else False
        self.private = scope.kind == "class" and scope.access == "private" and "friend" not in words

    def callers(self):
        """Where a call can be: None for anywhere, as a virtual function can be reached through its base; ("class",
        its name, its file) for a private member of a class without friends, which only its class calls, whose
        members are defined in its file or after its name and `::`; else ("file", its file), which a source file must
        include to call it."""
        if self.virtual or self.overrides:
            return None
        if self.private and not self.scope.friends:
            return "class", self.scope.owner, self.file
        return "file", self.file


class Unreadable(Exception):
    """A file whose brackets do not pair, as when a preprocessor's branches open a body twice."""


def _match(code, start, closing):
    """The index of the token that closes the bracket at `start`."""
    opening, depth = code[start].text, 0
    for index in range(start, len(code)):
        text = code[index].text
        if text == opening:
            depth += 1
        elif text == closing:
            depth -= 1
            if depth == 0:
                return index
    raise Unreadable(f"line {code[start].line}: nothing closes its {opening}")


PAIRS = {"(": ")", "[": "]", "{": "}"}


def _top_level(code, start, end):
    """The indices of the statement's tokens that lie outside any bracket, template arguments included, up to its
    first `=` outside them, after which comes an initialiser, not a declarator."""
    found, index, angles = [], start, 0
    while index < end:
        text = code[index].text
        if text in PAIRS:
            found.append(index) if angles == 0 else None
            index = _match(code, index, PAIRS[text]) + 1
            continue
        if text == "<" and index > start and code[index - 1].kind == "word" and code[index - 1].text != "operator":
            angles += 1
        elif text == ">" and angles:
            angles -= 1
        elif text == ">>" and angles:
            angles = max(0, angles - 2)
        elif text == "=" and angles == 0:
            break
        elif angles == 0:
            found.append(index)
        index += 1
    return found


def _tail_end(code, start, end):
    """Where the qualifiers after a declarator's parameters end, when they are a function's: the index of the `{` of
    its body or of its declaration's `;`, else None. `start` is the token after the parameters' `)`."""
    index = start
    while index < end:
        text = code[index].text
        if text in QUALIFIERS:
            index += 1
        elif text in ("noexcept", "throw"):
            index += 1
            if index < end and code[index].text == "(":
                index = _match(code, index, ")") + 1
        elif text == "[" and index + 1 < end and code[index + 1].text == "[":
            index = _match(code, index, "]") + 1
        elif text in ("->", "requires"):
            # A trailing return type or a constraint runs to the body or the end of the declaration.
            index += 1
            while index < end and code[index].text not in ("{", ";", "="):
                index = _match(code, index, ")") + 1 if code[index].text == "(" else index + 1
        elif text == "=" and index + 1 < end and code[index + 1].text in ("0", "default", "delete"):
            index += 2
        elif text == ":":
            # A constructor's initialisers, each a name and its value in brackets, up to the body.
            index += 1
            while index < end:
                if code[index].text in ("(", "{") and code[index - 1].text not in (",", ":"):
                    index = _match(code, index, PAIRS[code[index].text]) + 1
                    if index < end and code[index].text == "{":
                        return index
                    continue
                index += 1
            return None
        elif text == "try":
            index += 1
        else:
            return index if text in ("{", ";") else None
    return index if index < len(code) and code[index].text in ("{", ";") else None


def _declarator(code, start, end):
    """The function that the statement code[start:end] declares, as (its name's index or None when it is no name one
    could call, the index of its `{` or `;`), or None when it declares none. code[end] is a `{` or `;`."""
    top = _top_level(code, start, end)
    for position, index in enumerate(top):
        if code[index].text != "(" or position == 0:
            continue
        before = code[top[position - 1]]
        closing = _match(code, index, ")")
        tail = _tail_end(code, closing + 1, end + 1)
        if tail is None:
            continue
        if before.kind == "word" and before.text not in KEYWORDS:
            name_at = top[position - 1]
        elif before.text == ">":
            # A specialisation, `f<int>(...)`: the name comes before its arguments.
            name_at = _opening_angle(code, top[position - 1])
        else:
            name_at = None
        # An operator, or a name that follows `operator`, as in `operator bool`, is none to call by name.
        words = [code[i].text for i in top[:position]]
        if "operator" in words:
            return None, tail
        if name_at is None:
            if before.text in (")", "]") or before.kind != "word":
                continue
            return None, tail
        if name_at > start and code[name_at - 1].text in ("~", ".", "->"):
            return None, tail
        return name_at, tail
    return None


def _opening_angle(code, closing):
    depth = 0
    for index in range(closing, -1, -1):
        if code[index].text == ">":
            depth += 1
        elif code[index].text == "<":
            depth -= 1
            if depth == 0:
                return index - 1 if index > 0 and code[index - 1].kind == "word" else None
    return None


def _qualifier(code, name_at):
    """The name of the class in `X::name` or `X<T>::name`, else None."""
    index = name_at - 1
    if index < 1 or code[index].text != "::":
        return None
    index -= 1
    depth = 0
    while index >= 0 and (depth or code[index].text == ">"):
        depth += {">": 1, "<": -1}.get(code[index].text, 0)
        index -= 1
    return code[index].text if index >= 0 and code[index].kind == "word" else None


def declarations(file, code, header):
    """The functions that the file declares or defines at the level of a namespace or a class."""
    found = []
    scopes = [Scope("namespace")]
    start, index = 0, 0
    while index < len(code):
        text = code[index].text
        scope = scopes[-1]
        kind, owner = scope.kind, scope.owner
        if text in ("(", "["):
            index = _match(code, index, PAIRS[text]) + 1
            continue
        if text == ";":
            declared = _declarator(code, start, index)
            words = {code[i].text for i in _top_level(code, start, index)}
            if kind == "class" and "friend" in words:
                scope.friends = True
            if declared and declared[0] is not None:
                found.append(Function(code, file, declared[0], index, None, False, words, scope))
            start = index = index + 1
            continue
        if text == ":" and kind == "class" and index == start + 1 and code[start].text in (
                "public", "private", "protected"):
            scope.access = code[start].text
            start = index = index + 1
            continue
        if text == "}":
            if len(scopes) == 1:
                raise Unreadable(f"line {code[index].line}: its }} closes nothing")
            scopes.pop()
            start = index = index + 1
            continue
        if text != "{":
            index += 1
            continue
        words = [code[i].text for i in _top_level(code, start, index)]
        declared = _declarator(code, start, index)
        if words[:1] == ["namespace"] or words[:2] == ["inline", "namespace"] or (
                words[:1] == ["extern"] and code[index - 1].kind == "string"):
            scopes.append(Scope("namespace"))
            start = index = index + 1
            continue
        if declared and declared[1] == index:
            name_at = declared[0]
            closing = _match(code, index, "}")
            if name_at is not None:
                name = code[name_at].text
                checked = (header or kind == "class" or bool({"inline", "constexpr", "consteval", "template"} &
                                                            set(words)))
                constructor = name == owner or _qualifier(code, name_at) == name
                checked = checked and not constructor and not name.isupper() and name not in IMPLICIT
                scope.friends |= kind == "class" and "friend" in words
                found.append(Function(code, file, name_at, index, (index, closing), checked, set(words), scope))
            start = index = closing + 1
            continue
        keyword = next((word for word in words if word in ("class", "struct", "union", "enum")), None)
        if keyword in ("class", "struct", "union") and declared is None:
            names = [code[i].text for i in _top_level(code, start, index) if code[i].kind == "word" and
                     code[i].text not in KEYWORDS]
            scopes.append(Scope("class", names[0] if names else None, "private" if keyword == "class" else "public"))
            start = index = index + 1
            continue
        # An initialiser, an enumeration or a concept's requirements: nothing declared inside.
        index = _match(code, index, "}") + 1
    if len(scopes) > 1:
        raise Unreadable(f"{len(scopes) - 1} of its {{ are open at its end")
    return found


Source = namedtuple("Source", "file code macros functions includes")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*["<]([^">]+)[">]', re.MULTILINE)
# The folders that an include's name starts from, beside the including file's own.
INCLUDE_ROOTS = ("src", ".")


def read(root):
    """Each file of ours: its path, its tokens, its macros, its declarations and the files of ours it includes."""
    files, root = [], root.resolve()
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in HEADER | SOURCE and path.is_file():
                text = path.read_text(errors="replace")
                code, macros = tokens(text)
                relative = path.relative_to(root)
                try:
                    functions = declarations(relative, code, path.suffix in HEADER)
                except Unreadable as error:
                    raise Unreadable(f"cannot follow the brackets of {relative}, {error}") from None
                includes = set()
                for name in INCLUDE.findall(text):
                    for folder_of_name in (path.parent, *(root / start for start in INCLUDE_ROOTS)):
                        if (folder_of_name / name).is_file():
                            includes.add((folder_of_name / name).resolve().relative_to(root))
                            break
                files.append(Source(relative, code, macros, functions, includes))
    return files


def _macro_arguments(code, macros):
    """The indices of the tokens that lie in the arguments of a macro, named in capitals or defined by us."""
    found = set()
    for index, token in enumerate(code[:-1]):
        if token.kind == "word" and code[index + 1].text == "(" and (token.text.isupper() or token.text in macros):
            found.update(range(index + 2, _match(code, index + 1, ")")))
    return found


def _calls_member(code, index, in_macro):
    """Whether the word at `index` can be a member function's: called, given template arguments, or qualified, as in
    `&Class::name` and `using Base::name`."""
    return code[index + 1].text in ("(", "<") or code[index - 1].text in ("&", "::") or index in in_macro()


class Survey:
    """Who calls each checked function: the code outside them, or which of them."""

    def __init__(self, files):
        declarators, virtual, members, macros, qualified = set(), set(), defaultdict(set), set(), defaultdict(set)
        for file, code, defined, functions, _ in files:
            macros.update(name for name, _ in defined)
            for function in functions:
                declarators.add((file, function.name_at))
                members[function.name].add(function.member)
                if function.virtual and not function.overrides:
                    virtual.add(function.name)
            for index, token in enumerate(code[:-1]):
                if token.kind == "word" and code[index + 1].text == "::":
                    qualified[token.text].add(file)
        # Each function checked under its name and the place of its callers, so that a private member's name that
        # another class calls does not keep it. What overrides only a library's function is the library's to call.
        self.groups, bodies = defaultdict(list), defaultdict(list)
        for file, code, defined, functions, _ in files:
            for function in functions:
                if function.checked and (function.name in virtual or not function.overrides):
                    group = function.name, function.callers()
                    self.groups[group].append(function)
                    bodies[file].append((*function.body, group))
        for spans in bodies.values():
            spans.sort()
        starts = {file: [first for first, *_ in spans] for file, spans in bodies.items()}

        def caller(file, index):
            """The checked function in whose body a word lies, or None."""
            at = bisect.bisect_left(starts.get(file, ()), index) - 1
            if at >= 0 and index < bodies[file][at][1]:
                return bodies[file][at][2]
            return None

        names = {name for name, _ in self.groups}
        only_members = {name for name in names if True in members[name] and False not in members[name]}
        only_free = {name for name in names if members[name] == {False}}
        # Where each name occurs other than as a declarator, as (file, the function it lies in); None for a macro.
        uses = defaultdict(list)
        for file, code, defined, functions, _ in files:
            in_macro = functools.cache(lambda code=code: _macro_arguments(code, macros))
            for index, token in enumerate(code):
                if token.text in names and (file, index) not in declarators and (
                        token.text not in only_members or _calls_member(code, index, in_macro)) and (
                        token.text not in only_free or code[index - 1].text not in (".", "->")):
                    uses[token.text].append((file, caller(file, index)))
            for _, body in defined:
                for token in body:
                    if token.text in names:
                        uses[token.text].append(None)
        # What each source file includes, directly or not. A header's word counts wherever its function is
        # declared, since a template's call depends on what it is given.
        included = {source.file: source.includes for source in files}

        @functools.cache
        def reached(file):
            found, todo = {file}, [file]
            while todo:
                for other in included.get(todo.pop(), ()):
                    if other not in found:
                        found.add(other)
                        todo.append(other)
            return found

        def reaches(use, callers):
            if use is None or callers is None:
                return True
            if callers[0] == "class":
                return use[0] == callers[2] or use[0] in qualified[callers[1]]
            return use[0].suffix in HEADER or callers[1] in reached(use[0])

        # A function is called from outside the checked ones, or by those in its set of callers.
        self.called, self.callers = set(), defaultdict(set)
        for group in self.groups:
            name, callers = group
            for use in uses[name]:
                if not reaches(use, callers):
                    continue
                if use is None or use[1] is None:
                    self.called.add(group)
                else:
                    self.callers[use[1]].add(group)

    def unused(self, allowed=ALLOWED):
        """The functions checked that nothing calls, {name: [functions]}, but for the names allowed: what only they
        and other uncalled functions call."""
        alive = self.called | {group for group in self.groups if group[0] in allowed}
        reached = list(alive)
        while reached:
            for group in self.callers[reached.pop()] - alive:
                alive.add(group)
                reached.append(group)
        found = defaultdict(list)
        for group in self.groups.keys() - alive:
            found[group[0]] += self.groups[group]
        return dict(found)


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT
    try:
        files = read(root)
    except Unreadable as error:
        print(error)
        return True
    survey = Survey(files)
    found = survey.unused()
    for name, functions in sorted(found.items()):
        places = ", ".join(f"{function.file}:{function.line}" for function in functions)
        print(f"nothing calls {name}, defined at {places}")
    # The list only shrinks: a name that is called now, or gone, leaves it.
    stale = sorted(set(ALLOWED) - set(survey.unused(allowed=())))
    for name in stale:
        print(f"{name} is called or gone: strike it from ALLOWED in {Path(__file__).name}")
    if not found and not stale:
        count = sum(map(len, survey.groups.values()))
        print(f"each of {count} functions compiled where they are used is called")
    return bool(found or stale)


if __name__ == "__main__":
    sys.exit(main())

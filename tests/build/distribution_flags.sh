# The flags that three distributions' packagers build with on x86-64 with
# gcc, as CPPFLAGS, CXXFLAGS and LDFLAGS: Debian 12 (dpkg-buildflags with
# hardening=+all, run at the top of sources in /build/zonedump), Fedora
# (redhat-rpm-config) and Arch Linux (makepkg.conf, with its lto and debug
# options). Sourced by the packager_flags test and by CI, which runs the
# suite under each.
# name | CPPFLAGS | CXXFLAGS | LDFLAGS
# shellcheck disable=SC2034
distribution_flags=(
  "debian|-Wdate-time -D_FORTIFY_SOURCE=2|-g -O2 -ffile-prefix-map=/build/zonedump=. -fstack-protector-strong -Wformat -Werror=format-security|-Wl,-z,relro -Wl,-z,now"
  "fedora||-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall -Werror=format-security -Wp,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS -fstack-protector-strong -fstack-clash-protection -fcf-protection|-Wl,-z,relro -Wl,--as-needed -Wl,-z,now"
  "arch||-march=x86-64 -mtune=generic -O2 -pipe -fno-plt -fexceptions -Wp,-D_FORTIFY_SOURCE=3 -Wformat -Werror=format-security -fstack-clash-protection -fcf-protection -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer -Wp,-D_GLIBCXX_ASSERTIONS -g -flto=auto|-Wl,-O1 -Wl,--sort-common -Wl,--as-needed -Wl,-z,relro -Wl,-z,now -Wl,-z,pack-relative-relocs -flto=auto"
)

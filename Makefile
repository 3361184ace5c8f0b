# Gloomwake: `make play` builds and starts the game, `make test` builds and
# runs every test. Both install the Debian packages they need first.

PACKAGES := cmake g++ make pkg-config liblua5.1-0-dev libopenal-dev libsndfile1-dev \
            libpng-dev libgtest-dev libvterm-dev
BUILD := build
ASAN_BUILD := build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test bench data deps build build-asan clean

# The game needs a sound output; where the machine has none (no sound card,
# no sound server), it plays silently through OpenAL's null output.
play: build
	@if [ -z "$$ALSOFT_DRIVERS" ] && [ ! -e /dev/snd ] && [ ! -S "$${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; then \
	  echo "No sound device found: playing silently."; sleep 1; \
	  ALSOFT_DRIVERS=null ./$(BUILD)/gloomwake; \
	else \
	  ./$(BUILD)/gloomwake; \
	fi

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j$(JOBS)

bench: build
	./$(BUILD)/gloomwake_bench

# Regenerates data/ from scratch.
data: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j$(JOBS) --target gloomwake_data
	./$(BUILD)/gloomwake_data data $(BUILD)/previews

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

# Same tests under AddressSanitizer and UndefinedBehaviorSanitizer; it uses the
# data/ made by the main build.
build-asan: build
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOMWAKE_SANITIZE=ON \
	      -DGLOOMWAKE_GENERATE_DATA=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j$(JOBS)

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	  else \
	    echo "Gloomwake needs these Debian packages. Install them, then run make again:"; \
	    echo "  sudo apt-get install $$missing"; \
	    exit 1; \
	  fi; \
	fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) data

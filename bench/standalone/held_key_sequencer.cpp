/*
    held_key_sequencer: stands in for the ALSA sequencer on a machine that has
    none (no /dev/snd), so that the standalone can be played while it is
    measured. Loaded with LD_PRELOAD, it shows one MIDI source, "Held Key",
    whose note-on and note-off messages (three bytes each) are read from the
    FIFO that HELDKEY_FIFO names. Only what JUCE's ALSA MIDI input calls is
    here; MIDI output goes nowhere. Built and used by standalone_page_cpu.py.
*/
#include <alsa/asoundlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{
int fifo = -1;
int nextPort = 0;
snd_seq_event_t event;
constexpr int sourceClient = 20, ownClient = 128;

struct ClientInfo
{
    int client;
};
struct PortInfo
{
    int client, port;
};
} // namespace

extern "C"
{
    int snd_seq_open (snd_seq_t** handle, const char*, int, int)
    {
        const char* path = std::getenv ("HELDKEY_FIFO");
        if (path == nullptr)
            return -ENOENT;
        fifo = open (path, O_RDWR | O_NONBLOCK); // read-write: no end of file when a writer closes
        if (fifo < 0)
            return -errno;
        *handle = reinterpret_cast<snd_seq_t*> (&fifo);
        return 0;
    }
    int snd_seq_close (snd_seq_t*)
    {
        close (fifo);
        return 0;
    }
    int snd_seq_nonblock (snd_seq_t*, int) { return 0; }
    int snd_seq_set_client_name (snd_seq_t*, const char*) { return 0; }
    int snd_seq_client_id (snd_seq_t*) { return ownClient; }
    int snd_seq_system_info (snd_seq_t*, snd_seq_system_info_t*) { return 0; }
    int snd_seq_system_info_get_cur_clients (const snd_seq_system_info_t*) { return 1; }
    int snd_seq_query_next_client (snd_seq_t*, snd_seq_client_info_t* info)
    {
        reinterpret_cast<ClientInfo*> (info)->client = sourceClient;
        return 0;
    }
    int snd_seq_client_info_get_num_ports (const snd_seq_client_info_t*) { return 1; }
    int snd_seq_client_info_get_client (const snd_seq_client_info_t* info) { return reinterpret_cast<const ClientInfo*> (info)->client; }
    void snd_seq_port_info_set_client (snd_seq_port_info_t* info, int client) { reinterpret_cast<PortInfo*> (info)->client = client; }
    void snd_seq_port_info_set_port (snd_seq_port_info_t* info, int port) { reinterpret_cast<PortInfo*> (info)->port = port; }
    int snd_seq_query_next_port (snd_seq_t*, snd_seq_port_info_t* info)
    {
        reinterpret_cast<PortInfo*> (info)->port = 0;
        return 0;
    }
    unsigned int snd_seq_port_info_get_capability (const snd_seq_port_info_t*) { return SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ; }
    const char* snd_seq_port_info_get_name (const snd_seq_port_info_t*) { return "Held Key"; }
    int snd_seq_port_info_get_port (const snd_seq_port_info_t* info) { return reinterpret_cast<const PortInfo*> (info)->port; }
    int snd_seq_create_simple_port (snd_seq_t*, const char*, unsigned int, unsigned int) { return nextPort++; }
    int snd_seq_delete_simple_port (snd_seq_t*, int) { return 0; }
    int snd_seq_connect_from (snd_seq_t*, int, int, int) { return 0; }
    int snd_seq_connect_to (snd_seq_t*, int, int, int) { return 0; }
    int snd_seq_poll_descriptors_count (snd_seq_t*, short) { return 1; }
    int snd_seq_poll_descriptors (snd_seq_t*, struct pollfd* descriptors, unsigned int, short events)
    {
        descriptors->fd = fifo;
        descriptors->events = events;
        descriptors->revents = 0;
        return 1;
    }
    int snd_seq_event_input (snd_seq_t*, snd_seq_event_t** received)
    {
        unsigned char bytes[3];
        if (read (fifo, bytes, sizeof bytes) != (ssize_t) sizeof bytes)
            return -EAGAIN;
        std::memset (&event, 0, sizeof event);
        event.type = (bytes[0] & 0xf0) == 0x90 && bytes[2] > 0 ? SND_SEQ_EVENT_NOTEON : SND_SEQ_EVENT_NOTEOFF;
        event.data.note.channel = bytes[0] & 0x0f;
        event.data.note.note = bytes[1] & 0x7f;
        event.data.note.velocity = bytes[2] & 0x7f;
        event.source.client = sourceClient;
        event.dest.client = ownClient;
        event.dest.port = 0; // the one input port the standalone opens
        *received = &event;
        return 1;
    }
    int snd_seq_event_input_pending (snd_seq_t*, int)
    {
        pollfd descriptor { fifo, POLLIN, 0 };
        return poll (&descriptor, 1, 0) > 0 ? 1 : 0;
    }
    int snd_seq_free_event (snd_seq_event_t*) { return 0; }
    int snd_seq_event_output_direct (snd_seq_t*, snd_seq_event_t*) { return 0; }
}

#include "DNMEngine/jsonrpc/Server.h"

#include "DNMEngine/jsonrpc/Netstring.h"

#include <unistd.h>

namespace Json {
namespace Rpc {

Server::Server(const std::string& address, std::uint16_t port)
    : address_(address), port_(port), maxLength_(netstring::maxLength()) {}

Server::~Server() {
    if (sock_ != -1) Server::Close();
}

bool Server::Bind() {
    if (sock_ != -1) Server::Close();
    sock_ = networking::bind(protocol_, address_, port_);
    return sock_ != -1;
}

void Server::Close() {
    if (sock_ != -1) ::close(sock_);
    sock_ = -1;
}

std::string Server::Answer(const std::string& msg) {
    Json::Value response;
    handler_.Process(msg, response);
    if (response.isNull()) return std::string();
    std::string text = handler_.GetString(response);
    return format_ == NETSTRING ? netstring::encode(text) : text;
}

} // namespace Rpc
} // namespace Json

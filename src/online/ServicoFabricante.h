#pragma once
// The maker's online-service database as this installation uses it. The program reads and writes
// a MariaDB/MySQL server whose address, database and login are installation settings (none is
// built in); tests give a server of their own on 127.0.0.1. Every call is bounded by the
// connection's time-outs, so a worker that calls it always ends.
#include "online/FonteVeiculos.h"

#include <QString>

#include <memory>

// The release row of TAB_VER_SAO, as read.
struct TVersaoOnline {
    QString sVersao;  // CM_VER_SAO
    QString sOnline;  // CM_ONLINE: "S" = offered
    QString sNome;    // CM_NAME: the container's name on the FTP server
    QString sMD5;     // CM_MD5: the digest of the unpacked executable
    QString sUrlZqv;  // CM_URL_ZQV: the container by HTTP
    QString sDirUrl;  // CM_DIR_URL
    QString sHost;    // CM_HOST, CM_USER, CM_SEN_NHA, CM_DIR_FTP: the FTP account of the download
    QString sUsuario;
    QString sSenha;
    QString sDirFtp;
};

class IServicoFabricante {
public:
    virtual ~IServicoFabricante() = default;

    // False with Erro() when the server cannot be reached or refuses the login.
    virtual bool Conecta(const TConexaoOnline& conexao) = 0;
    virtual QString Erro() const = 0;

    // The first release row of that reference (CM_REF_REN); bAchou false when there is none.
    // False with Erro() when the read fails.
    virtual bool LeVersao(const QString& sRefer, TVersaoOnline& versao, bool& bAchou) = 0;
    // The version report into TAB_CLI_ADM (CM_VER_SAO and the server's NOW()) for the row of that
    // login and customer code: the rows changed, -1 when the statement failed.
    virtual qint64 MandaVersao(const QString& sLogin, const QString& sCodCliAdm, const QString& sVersao) = 0;
};

// The program's service over the MariaDB client; esperas in seconds (connection, each read).
std::unique_ptr<IServicoFabricante> CriaServicoFabricanteMariaDB(unsigned int iEsperaConexao = 10,
                                                                 unsigned int iEsperaLeitura = 30);

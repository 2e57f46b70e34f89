#pragma once
// The maker's online vehicle tables, read only: TAB_FIPE (kind, maker, model, version), from
// which the system vehicle table is brought up to date, and TAB_CAD_VEC, the online copy of the
// older model list. The windows talk to this interface; the program reads a MariaDB/MySQL server.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDMPrincipal;

// Where the online database is and who signs in. The password is a secret: never logged, never
// shown.
struct TConexaoOnline {
    QString sHost;
    QString sPorta; // empty for the client's default (3306)
    QString sBanco;
    QString sUsuario;
    QString sSenha;
    // The certificate authority file the server's certificate must chain to (Online/MysqlCA);
    // without one, the system's store. TLS is required and the certificate and host name are
    // checked either way.
    QString sCA;

    // From the main module's online-service settings (TFrmQuerys1::obteminfo fills them).
    static TConexaoOnline DoPrincipal(const TDMPrincipal& principal);
};

// One row of TAB_FIPE, as read.
struct TLinhaFipe {
    QString sTipo;
    QString sMontadora;
    QString sModelo;
    QString sVersao;
};

// One model of the online older list.
struct TModeloOnline {
    int iCodigo = 0;  // CM_COD_VEC
    QString sVeiculo; // CM_VEC
    QString sMontadora; // CM_MON_TAD
    QString sTipo;    // CM_TIP_VEC
};

class IFonteVeiculos {
public:
    virtual ~IFonteVeiculos() = default;

    // False with Erro() when the server cannot be reached or refuses the login.
    virtual bool Conecta(const TConexaoOnline& conexao) = 0;
    virtual void Desconecta() = 0;
    virtual bool Conectada() const = 0;
    // What went wrong last, in the client's words.
    virtual QString Erro() const = 0;

    // Distinct non-empty makers of TAB_FIPE rows of those kinds, in name order.
    virtual bool MontadorasFipe(const QStringList& tipos, QStringList& montadoras) = 0;
    // Number of TAB_FIPE rows of those kinds and makers.
    virtual bool ContaFipe(const QStringList& tipos, const QStringList& montadoras, qint64& total) = 0;
    // Streams the TAB_FIPE rows of those kinds and makers, ordered by maker; `cada` returns
    // false to stop. False with Erro() when the read fails (rows already handed stay handed).
    using CadaFipe = std::function<bool(const TLinhaFipe& linha)>;
    virtual bool LeFipe(const QStringList& tipos, const QStringList& montadoras, const CadaFipe& cada) = 0;

    // Distinct non-empty makers of the online older list of that kind, in name order.
    virtual bool MontadorasListaVec(const QString& tipo, QStringList& montadoras) = 0;
    // The models of that maker and kind in the online older list, in model order.
    virtual bool ModelosListaVec(const QString& tipo, const QString& montadora, QList<TModeloOnline>& modelos) = 0;
};

// The program's source: the MariaDB client (Connector/C), every value a bound parameter.
std::unique_ptr<IFonteVeiculos> CriaFonteVeiculosMariaDB();

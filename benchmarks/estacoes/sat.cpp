// The SAT CF-e part of the several-stations benchmark: the server PC saves the SAT settings (the
// simulated SAT library of the build folder, one device every station reaches, as the shop's one
// SAT on its network); a station makes and transmits the CF-e of the latest concluded invoice
// that has none, its own or another station's, as the cashier does it from receiving ("SAT",
// then "Transmitir" of the CF-e window); the check reads what the device issued.
#include "estacoes_bench.h"

#include "invoicing/SATFatura.h"
#include "context/DMPrincipal.h"
#include "devices/CaixasSAT.h"
#include "core/Instalacao.h"
#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/PrepDocSAT.h"

#include <QFile>
#include <QLockFile>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>

namespace Estacoes {

namespace {

const QString kCnpjSoftwareHouse = QStringLiteral("16716114000172");

// The cashier's answers: the products and the services go in, the buyer not identified, sent
// past the draft's remarks, not printed, and never sent again blind.
bool RespostaSATEstacoes(const QString& sPergunta)
{
    return sPergunta.contains(QStringLiteral("PRODUTOS")) || sPergunta.contains(QString::fromUtf8("SERVIÇOS"))
           || sPergunta.contains(QStringLiteral("Podem existir problemas"));
}

} // namespace

bool PreparaSAT(TDMPrincipal& dm, QTextStream& saida)
{
    const QString biblioteca = qEnvironmentVariable("QUELLOX_SATSIM");
    if (biblioteca.isEmpty()) {
        saida << "no SAT library named (QUELLOX_SATSIM)" << Qt::endl;
        return false;
    }
    Instalacao::GravaConfig(QStringLiteral("SAT/CNPJSoftwareHouse"), kCnpjSoftwareHouse);
    TCfgSAT c = TConfigSAT::Le(dm);
    c.sRegTri = QStringLiteral("3");
    c.sCodAtiv = kCodAtivSAT;
    c.sCaminhoDLL = biblioteca;
    c.sModImp = QStringLiteral("TINTA");
    c.sCfopProd = QStringLiteral("5102");
    c.sCfopSv = QStringLiteral("5933");
    if (!TConfigSAT(dm).Salva(c, {})) {
        saida << "the SAT settings were not saved: " << dynamic_cast<TMensagensRoteiro&>(dm.Mensagens()).Textos().join(QStringLiteral(" / "))
              << Qt::endl;
        return false;
    }
    saida << "SAT settings saved: the simulated library, one device for every station" << Qt::endl;
    return true;
}

int UltimaFaturaSemSAT(TDMPrincipal& dm)
{
    QSqlQuery q = Consulta(dm.DBAUTO(),
                           QStringLiteral("SELECT FIRST 1 F.CM_COD_FATURA FROM TAB_FATURA F WHERE F.CM_STA_TUS = 'EM' "
                                          "AND EXISTS (SELECT 1 FROM TAB_ITENS_FATURA I WHERE I.CM_COD_FATURA = F.CM_COD_FATURA "
                                          "AND I.CM_TIP_DOC IN ('OS', 'VENDA')) "
                                          "AND NOT EXISTS (SELECT 1 FROM TAB_SAT_CFE S WHERE S.CM_COD_FATURA = F.CM_COD_FATURA) "
                                          "ORDER BY F.CM_COD_FATURA DESC"));
    return q.next() ? q.value(0).toInt() : 0;
}

bool TransmiteSAT(TDMPrincipal& dm, TMensagensEstacao& msg, const QString& raiz, int iCodFatura, QString& extra, bool& bPerdeu)
{
    Instalacao::GravaConfig(QStringLiteral("SAT/CNPJSoftwareHouse"), kCnpjSoftwareHouse);
    msg.porTexto = RespostaSATEstacoes;
    struct TFim {
        TMensagensEstacao& m;
        ~TFim() { m.porTexto = nullptr; }
    } fim{msg};
    // The device's boxes kept and told with the save: its return box is modal on a screen, and
    // nobody sits at a station here.
    TCaixasSATRoteiro caixas;
    const TLigaCaixasSAT liga(caixas);
    const auto conta = [&msg, &caixas] {
        for (const TCaixasSATRoteiro::TRetorno& r : std::as_const(caixas.retornos))
            msg.ditas.append({TTipoMensagem::Aviso, r.titulo, r.linhas.join(QLatin1Char(' '))});
    };
    // Two stations pressing "SAT" on one invoice at once meet here: one draft.
    TSATFatura f(dm);
    f.bMostraJanela = false;
    const int iCodSAT = f.Prepara(iCodFatura);
    if (iCodSAT <= 0)
        return false;
    extra = QString::number(iCodSAT);
    bool ok = false;
    {
        // The activation code is stored encrypted with the installation's key, which each
        // station here has of its own (from the server's share they would read one): written
        // and read by one station at a time, as the shop's one SAT takes one sale at a time.
        QLockFile trava(raiz + QStringLiteral("/sat-configuracao.lock"));
        trava.lock();
        Consulta(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CFG_SAT SET CM_COD_ATIV = ? WHERE CM_COD_CFG_SAT = 1"),
                 {Instalacao::Cifra(kCodAtivSAT)});
        ok = TPrepDocSAT(dm, iCodSAT).Transmitir();
    }
    conta();
    const QString estado = EstadoCFeBench(dm, iCodSAT);
    if (!estado.isEmpty())
        extra = estado;
    if (!ok) {
        // Another station sent this invoice's CF-e first, or sends it now: lost, not refused.
        for (const auto& d : msg.ditas)
            if (d.texto.contains(QStringLiteral("já foi transmitido")) || d.texto.contains(QStringLiteral("em outra estação"))
                || d.texto == QStringLiteral("Esse SAT já foi emitido."))
                bPerdeu = true;
    }
    return ok;
}

QString EstadoCFeBench(TDMPrincipal& dm, int iCodSAT)
{
    QSqlQuery q = Consulta(dm.DBAUTO(),
                           QStringLiteral("SELECT CM_STA_TUS, CM_NUM_CFE, CM_SERIE_CFE, CM_CHA_VE FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"),
                           {iCodSAT});
    if (!q.next())
        return {};
    return QStringLiteral("%1:%2:%3:%4:%5")
        .arg(iCodSAT)
        .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed());
}

QList<TEmitidoSAT> EmitidosPeloSAT(const QString& raiz)
{
    QList<TEmitidoSAT> r;
    QFile f(PastaSAT(raiz) + QStringLiteral("/emitidos.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QList<QByteArray> c = l.trimmed().split(' ');
        if (c.size() >= 3)
            r.append({c[0].toInt(), QString::fromLatin1(c[1]), c[2].toInt()});
    }
    return r;
}

} // namespace Estacoes

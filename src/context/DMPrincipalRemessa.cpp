// Bank-slip our-numbers and remittance file names, and the service invoice's logo file.
#include "context/DMPrincipal.h"

#include "core/FormaPagamento.h"
#include "core/Instalacao.h"
#include "database/Sql.h"

#include <QFileInfo>

#include <cmath>

namespace {

// The digits of the our-number in each bank's remittance layout; "105" is the program's own code
// for Caixa's SIGCB portfolio, beside "104" for its SICOB one. Another code keeps the value as it is.
int larguraNossoNumRemessa(const QString& sBanco)
{
    static const QHash<QString, int> larguras = {
        {QStringLiteral("341"), 8},  {QStringLiteral("001"), 8}, {QStringLiteral("033"), 8},
        {QStringLiteral("748"), 8},  {QStringLiteral("237"), 11}, {QStringLiteral("104"), 11},
        {QStringLiteral("105"), 15}, {QStringLiteral("756"), 7},
    };
    const QString banco = sBanco.trimmed();
    return larguras.value(banco.isEmpty() ? QStringLiteral("341") : banco, 0);
}

// Padded, never cut.
QString formataNossoNumRemessa(const QString& sBanco, qint64 valor)
{
    return QString::number(valor).rightJustified(larguraNossoNumRemessa(sBanco), QLatin1Char('0'));
}

void trocaPrimeiraRemessa(QString& texto, const QString& marca, const QString& valor)
{
    const qsizetype i = texto.indexOf(marca, 0, Qt::CaseInsensitive);
    if (i >= 0)
        texto.replace(i, marca.size(), valor);
}

} // namespace

QString TDMPrincipal::GeraNossoNum(const QString& sBanco)
{
    const QSqlDatabase db = DBAUTO();
    // Each try takes a generator value: the generator keeps stations apart, the check skips a
    // value already printed on a slip (a number typed by hand, slips brought from another system).
    for (;;) {
        const QString nosso = formataNossoNumRemessa(sBanco, Generator(QStringLiteral("GEN_NOS_NUM")));
        const QString boleto = Codigo(TFormaPagamento::Boleto);
        if (Sql::Primeiro(db, QStringLiteral("SELECT 1 FROM TAB_PGT_VND WHERE CM_TIP_PGT = ? AND CM_NOS_NUM = ?"), {boleto, nosso})
                .isValid())
            continue;
        if (Sql::Primeiro(db, QStringLiteral("SELECT 1 FROM TAB_PGT_DPL WHERE CM_TIP_PGT = ? AND CM_NOS_NUM = ?"), {boleto, nosso})
                .isValid())
            continue;
        return nosso;
    }
}

QString TDMPrincipal::GeraNossoNumTeste(const QString& sBanco, double dNumero)
{
    return formataNossoNumRemessa(sBanco, std::llround(dNumero));
}

QString TDMPrincipal::GeraNomeDaRemessa(const QString& sPadrao, int iNumRemessa)
{
    return NomeDaRemessa(sPadrao, iNumRemessa, DataServidor());
}

QString TDMPrincipal::NomeDaRemessa(const QString& sPadrao, int iNumRemessa, const QDate& data)
{
    // Sicredi names its files with one character for the month: 1-9, then O, N, D.
    const int mes = data.month();
    const QString mesSicredi = mes <= 9 ? QString::number(mes) : QString(QLatin1Char("OND"[mes - 10]));
    QString r = sPadrao;
    trocaPrimeiraRemessa(r, QStringLiteral("[NUM]"), QString::number(iNumRemessa));
    trocaPrimeiraRemessa(r, QStringLiteral("[DIA]"), data.toString(QStringLiteral("dd")));
    trocaPrimeiraRemessa(r, QStringLiteral("[MES]"), data.toString(QStringLiteral("MM")));
    trocaPrimeiraRemessa(r, QStringLiteral("[MESSICRED]"), mesSicredi);
    trocaPrimeiraRemessa(r, QStringLiteral("[ANO]"), data.toString(QStringLiteral("yy")));
    trocaPrimeiraRemessa(r, QStringLiteral("[ANO4]"), data.toString(QStringLiteral("yyyy")));
    return r;
}

QString TDMPrincipal::DevolvePathLogoNFSE() const
{
    const QString caminho = Instalacao::Arquivo(QStringLiteral("LOGONFSE.bmp"));
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

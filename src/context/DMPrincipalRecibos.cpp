// The lines every roll receipt shares: the company header in the width of each paper, remarks and
// the card slip. Each line goes on the open printer as AddString at its column, WriteStr, CR, LF;
// no bold, condensed or centring codes are sent here.
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/ImpressoraTexto.h"
#include "core/Texto.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

void linhaRecibos(IImpressoraTexto& imp, const QString& sLinha, int iColuna = 1)
{
    if (!sLinha.isEmpty())
        imp.AddString(sLinha, iColuna);
    imp.WriteStr();
    imp.CR();
    imp.LF();
}

// Accents removed, then padded with blanks or cut to the width.
QString ajustaRecibos(const QString& sTexto, int iLargura)
{
    return Texto::AlinhaEsquerda(Texto::RemoveAcento(sTexto), iLargura);
}

// "CNPJ:" + the CNPJ, then "IE:" + the IE right-aligned in the columns left (cut on its right, or
// left out when none is left).
QString cnpjIeRecibos(const QString& sCnpj, const QString& sIe, int iLargura)
{
    const QString sEsquerda = QStringLiteral("CNPJ:") + sCnpj;
    return sEsquerda + Texto::TrataTexto(QStringLiteral("IE:") + sIe, true, false, false,
                                         iLargura - static_cast<int>(sEsquerda.size()));
}

// The segments of a remark or slip: every ";" and every line break ends one. The walk stops once what
// is left is blank, so a last ";" (or none) adds no empty line, while "a;;b" writes one between.
QStringList partesRecibos(const QString& sTexto)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QString sResto = QString(sTexto).replace(quebra, QStringLiteral(";"));
    QStringList partes;
    while (!sResto.trimmed().isEmpty()) {
        const qsizetype i = sResto.indexOf(QLatin1Char(';'));
        if (i < 0) {
            partes << sResto;
            break;
        }
        partes << sResto.left(i);
        sResto = sResto.mid(i + 1);
    }
    return partes;
}

} // namespace

namespace {

// The company header on a roll of W columns: 32 (56 mm), 40 (75 mm), 48 (80 mm) or 60 (89 mm).
void cabecalhoRecibos(TDMPrincipal& dm, IImpressoraTexto& imp, bool bFecha, int W)
{
    dm.AbreAut();
    const TRegistro& aut = dm.QryAut;
    const auto campo = [&aut](const char* sNome) { return aut.Texto(QLatin1String(sNome)); };
    const QString sRegua = Texto::AddCarater(QStringLiteral("-"), W);
    linhaRecibos(imp, sRegua);
    linhaRecibos(imp, Texto::RemoveAcento(campo("CM_FAN_TAS").left(W)));
    if (W == 60)
        linhaRecibos(imp, ajustaRecibos(QStringLiteral("END:") + campo("CM_END").left(45) + QLatin1Char(',')
                                            + campo("CM_NUM_END").left(14),
                                        W));
    else
        linhaRecibos(imp, ajustaRecibos(campo("CM_END"), W));
    linhaRecibos(imp, ajustaRecibos(QStringLiteral("CIDADE:") + campo("CM_CID") + QStringLiteral("  UF:") + campo("CM_UF"), W));
    linhaRecibos(imp, ajustaRecibos((W == 60 ? QStringLiteral("TEL:") : QStringLiteral("Tel:")) + campo("CM_TELS"), W));
    if (W == 32) {
        linhaRecibos(imp, ajustaRecibos(QStringLiteral("CNPJ:") + campo("CM_CNPJ"), W));
        linhaRecibos(imp, ajustaRecibos(QStringLiteral("IE:") + campo("CM_IE"), W));
    } else if (W == 60) {
        linhaRecibos(imp, ajustaRecibos(QStringLiteral("CNPJ:") + campo("CM_CNPJ") + QStringLiteral("    IE:") + campo("CM_IE"), W));
    } else {
        linhaRecibos(imp, ajustaRecibos(cnpjIeRecibos(campo("CM_CNPJ"), campo("CM_IE"), W), W));
    }
    if (bFecha)
        linhaRecibos(imp, sRegua);
}

} // namespace

void TDMPrincipal::ImprimeCabecalho56mm(IImpressoraTexto& imp, bool bFecha) { cabecalhoRecibos(*this, imp, bFecha, 32); }

void TDMPrincipal::ImprimeCabecalho75mm(IImpressoraTexto& imp, bool bFecha) { cabecalhoRecibos(*this, imp, bFecha, 40); }

void TDMPrincipal::ImprimeCabecalho80mm(IImpressoraTexto& imp, bool bFecha) { cabecalhoRecibos(*this, imp, bFecha, 48); }

void TDMPrincipal::ImprimeCabecalho89mm(IImpressoraTexto& imp, bool bFecha) { cabecalhoRecibos(*this, imp, bFecha, 60); }

QString TDMPrincipal::ImprimeCabecalhoBematech(bool bFecha)
{
    AbreAut();
    const auto campo = [this](const char* sNome) { return QryAut.Texto(QLatin1String(sNome)); };
    constexpr int W = 48;
    const QString sRegua = Texto::AddCarater(QStringLiteral("-"), W);
    QStringList linhas;
    linhas << sRegua << campo("CM_FAN_TAS").left(W)
           << QStringLiteral("END:") + campo("CM_END").left(29) + QLatin1Char(',') + campo("CM_NUM_END")
           << QStringLiteral("CIDADE:") + campo("CM_CID") + QStringLiteral("  UF:") + campo("CM_UF")
           << QStringLiteral("TEL:") + campo("CM_TELS") << cnpjIeRecibos(campo("CM_CNPJ"), campo("CM_IE"), W);
    if (bFecha)
        linhas << sRegua;
    QString sTexto;
    for (const QString& sLinha : linhas)
        sTexto += sLinha + QLatin1Char('\n');
    return sTexto;
}

void TDMPrincipal::ImprimeObs(const QString& sTexto, int iColunas, IImpressoraTexto& imp, int iBorda)
{
    // The border is the column before the text's first; the text takes the columns after it.
    const int iColuna = qMax(0, iBorda - 1);
    const int iLargura = qMax(1, iColunas - iColuna);
    for (const QString& sParte : partesRecibos(Texto::RemoveAcento(sTexto)))
        for (const QString& sLinha : Texto::QuebraTexto(sParte.trimmed(), iLargura))
            linhaRecibos(imp, sLinha.trimmed(), iColuna);
}

void TDMPrincipal::ImprimeTEF(const QString& sTexto, int /*iColunas*/, IImpressoraTexto& imp, int iBorda)
{
    // The gateway's slip comes laid out for the paper: its lines are printed as they are.
    for (const QString& sParte : partesRecibos(Texto::RemoveAcento(sTexto)))
        linhaRecibos(imp, sParte.trimmed(), iBorda);
}

bool TDMPrincipal::ImprimeNaoFiscal()
{
    // Read again: the settings window may have changed it since the settings row was read.
    const QVariant v = Sql::Primeiro(DBAUTO(), QStringLiteral("SELECT CM_REMOV_NAO_FISCAL FROM TAB_CON_FIG"));
    return !Texto::StringToBoolean(v.toString());
}

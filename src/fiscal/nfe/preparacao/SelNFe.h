#pragma once
// The choice of an earlier NF-e a document refers to (a return, a complement, an adjustment),
// without its window TFrmSelNFe: the documents the system issued, filtered by recipient, period,
// status and kind of operation, with the sources each was made from; and the key and figures of
// an NF-e XML file, read as XML (layouts 2.00, 3.10 and 4.00).
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TDMPrincipal;

namespace SelNFe {

enum class TStatusFiltro { Todas, Autorizadas, Canceladas, Denegadas, Preparadas };
enum class TOperacaoFiltro { Saida, Entrada, Ambas };

struct TFiltro {
    QString sDestinatario; // part of the recipient's name; empty: any
    QDate dDe, dAte;       // issue dates, both ends included
    TStatusFiltro status = TStatusFiltro::Todas;
    TOperacaoFiltro operacao = TOperacaoFiltro::Ambas;
    // The settings' environment ("1", "2"); a text that is no number filters none.
    QString sAmbiente;
};

struct TDocumento {
    int iCodDanfe = 0;
    QDate dEmissao, dProtocolo, dEntSai;
    int iTipAmb = 0;
    QString sRazao, sNatOpe, sSerie, sChave, sStatus;
    qint64 iNumero = 0;
    QVariant vTotal;
};

// One source a document was made from, as the sources grid shows it.
struct TOrigem {
    QString sOrigem, sNumero, sCliente, sVeiculo, sPlaca;
    // The vehicle, a blank and the plate.
    QString Obs() const { return sVeiculo + QLatin1Char(' ') + sPlaca; }
};

// The status text of a document from its batch row's CM_STA_TUS; no batch row: "Preparado".
QString TextoStatus(const QVariant& vStatusLote);

// The documents of the filter, by number. Every value is a bound parameter. Throws TErroBanco.
QList<TDocumento> Filtra(const QSqlDatabase& db, const TFiltro& filtro);
// The sources of a document, from its link rows. Throws TErroBanco.
QList<TOrigem> Origens(const QSqlDatabase& db, int iCodDanfe);

// The figures of an NF-e XML file as its page shows them.
struct TDadosXml {
    QString sModelo, sSerie, sNumero, sChave, sNatOpe, sAmbiente, sFinalidade, sFormaPgt, sModFrete;
    QString sBC, sICMS, sBCST, sST, sProd, sVFrete, sSeg, sDesc, sII, sIPI, sPIS, sCOFINS, sOutro, sNF;
};
// The file's contents read as XML. False, with the Portuguese message in sErro, when it is no
// NF-e or cannot be read; dados is then left as it was.
bool LeXml(const QByteArray& xml, TDadosXml& dados, QString& sErro);

} // namespace SelNFe

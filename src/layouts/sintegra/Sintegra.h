#pragma once
// The SINTEGRA file (Convênio ICMS 57/95, records as Convênio 76/03 gives them) as pure writers:
// a read snapshot of the period (TSnapshotSintegra, filled by books/) goes in, records 10, 11, 50,
// 54, 74, 75 and 90 of 126 characters come out. A voided number is a record 50 of its own, after
// the notes', cancelled ("S"), of the company, with no operation: CFOP and values zero. Fields are "N" (digits, zero-filled on the left)
// or "X" (upper case without accents or control characters, blank-filled on the right). A number
// longer than its field is never cut: the record is left out and a problem names record and field.
//
// Amounts, quantities and rates travel as ten-thousandths in a qint64 (the NF-e model's four
// decimals); money is written in hundredths and quantities in thousandths, rounded half away
// from zero.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace Sintegra {

using TDec4 = qint64;

// The field formatter: "N" or "X" to the width. An "N" value longer than the width comes back
// whole, for the caller to refuse.
QString Fmt(const QString& sTexto, char cTipo, int iTamanho);
QString Centesimos(TDec4 v);  // "#0.00" without the separator
QString Milesimos(TDec4 v);   // "#0.000" without the separator
QString Data(const QDate& d); // YYYYMMDD

// sForaDoArquivo names the document the problem leaves out of the file, empty when it leaves
// nothing out.
struct TProblema {
    TProblema(QString registro = {}, QString campo = {}, QString descricao = {}, QString foraDoArquivo = {})
        : sRegistro(std::move(registro)), sCampo(std::move(campo)), sDescricao(std::move(descricao)),
          sForaDoArquivo(std::move(foraDoArquivo))
    {
    }
    QString sRegistro, sCampo, sDescricao, sForaDoArquivo;
    bool operator==(const TProblema&) const = default;
};

struct TConfigSintegra {
    QDate dIni, dFim;
    int iConvenio = 2, iNatureza = 2, iFinalidade = 0; // list positions
    QString sContato, sTelContato;
    bool bReg10 = true, bReg50 = true, bReg74 = false, bReg74Movimentados = false, bReg75 = true, bReg90 = true;
    bool bReg60 = false; // read the NFC-e for GerarReg60 (no run of the window asks it)
    bool operator==(const TConfigSintegra&) const = default;
};

struct TEmpresaSintegra {
    QString sCnpj, sIE, sRazao, sCid, sUF, sTel, sEnd, sNum, sCmpl, sBai, sCep;
};

struct TItemSintegra {
    int nItem = 0;
    QString sCfop, sCodProd, sSituacao; // sSituacao: the CSOSN, or "0" and the CST
    bool bSimples = false;
    TDec4 qTrib = 0, vProd = 0, vFrete = 0, vSeg = 0, vOutro = 0, vDesc = 0, vBC = 0, pICMS = 0, vICMS = 0, vBCST = 0,
          vICMSST = 0, vICMSSTRet = 0, vIPI = 0;
};

struct TNotaSintegra {
    bool bEmitida = true;      // issued by the company ("P"), else received ("T")
    QString sCnpj, sIE, sUF;   // the counterpart's
    QString sNome;             // the counterpart's, to name it in a problem
    QDate dEmi;
    int iModelo = 55, iSerie = 0;
    qint64 iNumero = 0;
    QString sSituacao = QStringLiteral("N"); // "N", "S" cancelled, "2" denied
    QList<TItemSintegra> itens;
};

struct TProdutoSintegra {
    int iCodEst = 0;
    QString sNcm, sDescricao, sUnid;
    TDec4 pIcms = 0, qtd = 0, valorCompra = 0;
};

// A range of numbers the company voided (inutilização) at the authority, of model 55: each number
// is a record 50 of the company itself, situation "S", without values.
struct TInutilizacaoSintegra {
    QDate dData; // the protocol's
    int iModelo = 55, iSerie = 0;
    qint64 iIni = 0, iFim = 0;
};

struct TSnapshotSintegra {
    TConfigSintegra cfg;
    TEmpresaSintegra empresa;
    QList<TNotaSintegra> notas; // issued first, then received; model 55 only
    QList<TNotaSintegra> nfce;  // the issued NFC-e (model 65), read only when cfg.bReg60
    QList<TInutilizacaoSintegra> inutilizacoes;
    QList<TProdutoSintegra> inventario74; // the products of record 74 (stock and value above 0)
    QList<TProdutoSintegra> produtos75;
};

struct TArquivoSintegra {
    QStringList linhas;
    QList<TProblema> problemas;
    bool bRecusado = false; // nothing written: the problems say why
};

// The layout's CNPJ fields are numeric: an alphanumeric CNPJ (the company's, or a note's
// counterpart's) cannot be written without becoming another number. One problem for each, naming
// the company or the counterpart and its note; Gera refuses the whole file while any is there.
QList<TProblema> CnpjsAlfanumericos(const TSnapshotSintegra& s);

// progresso, when given, hears each record's "Gerando REGISTRO ..." as its writer starts.
TArquivoSintegra Gera(const TSnapshotSintegra& s, const std::function<void(const QString&)>& progresso = {});
// The NFC-e writer: each item of every issued model-65 note as a line of record 54's layout,
// appended to a. It belongs to the window but is not in its run: records 50 and 54 keep to the
// NF-e, and nothing of the window starts it.
void GerarReg60(const TSnapshotSintegra& s, TArquivoSintegra& a, const std::function<void(const QString&)>& progresso = {});
// Record 90 over the lines before it.
QString Registro90(const QStringList& linhas, const TEmpresaSintegra& e);

} // namespace Sintegra

#include "support/RegrasAutoridadeNFe.h"

#include "core/Calendario.h"
#include "support/QRCodeNFCeAutoridade.h"
#include "support/ServidorSoap.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QList>
#include <QXmlStreamReader>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

const char* const kPastaReferenciaRegras = QUELLOX_SOURCE_DIR "/referencia";

QByteArray elementoRegras(const QByteArray& xml, const QByteArray& tag)
{
    return TServidorSoap::Elemento(xml, tag).trimmed();
}

// The document's emission day (dhEmi's date).
QDate diaRegras(const QByteArray& nfe)
{
    return QDate::fromString(QString::fromLatin1(elementoRegras(nfe, "dhEmi").left(10)), Qt::ISODate);
}

// ---------------------------------------------------------------- layout

void juntaErroRegras(void* ctx, const char* msg, ...)
{
    va_list args;
    va_start(args, msg);
    char texto[1024];
    vsnprintf(texto, sizeof texto, msg, args);
    va_end(args);
    static_cast<QByteArray*>(ctx)->append(texto);
}

struct TSchemaRegras {
    std::mutex trava;
    xmlSchemaPtr schema = nullptr;
    QByteArray pasta;
    explicit TSchemaRegras(const QByteArray& sPasta) : pasta(sPasta)
    {
        xmlInitParser(); // once, before any thread parses
        const QByteArray arquivo = QByteArray(kPastaReferenciaRegras) + "/" + pasta + "/nfe_v4.00.xsd";
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(arquivo.constData());
        schema = p ? xmlSchemaParse(p) : nullptr;
        if (p)
            xmlSchemaFreeParserCtxt(p);
    }
};

QByteArray calendarioRegras(const QByteArray& regra, const QByteArray& documento, const QByteArray& nfe);

// The package the document is validated by: the calendar's nfe.schemas.pacote on its emission day
// and environment (PL_010h from NT 2026.005's days), PL_010 v1.30 before any row.
TSchemaRegras& schemaRegras(const QByteArray& nfe)
{
    static TSchemaRegras pl010("nfe-schemas-pl010");
    static TSchemaRegras pl010h("nfe-schemas-pl010h");
    const QByteArray documento = elementoRegras(nfe, "mod") == "65" ? "NFCe" : "NFe";
    return calendarioRegras("nfe.schemas.pacote", documento, nfe) == "PL_010h" ? pl010h : pl010;
}

// ---------------------------------------------------------------- interstate share

// The CFOPs of goods coming back (the CFOP table's return indicator).
bool cfopDeRetornoRegras(const QByteArray& cfop)
{
    static const QList<QByteArray> finais = {"902", "903", "906", "907", "909", "913", "916", "919", "921", "925", "415", "665"};
    return cfop.size() == 4 && QByteArray("1256").contains(cfop.at(0)) && finais.contains(cfop.mid(1));
}

int partilhaDoAnoRegras(int ano)
{
    return ano <= 2016 ? 40 : ano == 2017 ? 60 : ano == 2018 ? 80 : 100;
}

RegrasAutoridadeNFe::Recusa partilhaRegras(const QByteArray& nfe)
{
    const int anoEmissao = elementoRegras(nfe, "dhEmi").left(4).toInt();
    const bool normal = elementoRegras(nfe, "finNFe") == "1";
    const QByteArray ref = elementoRegras(nfe, "refNFe");
    const int anoRef = ref.size() == 44 ? 2000 + ref.mid(2, 2).toInt() : 0;
    for (qsizetype det = nfe.indexOf("<det "); det >= 0; det = nfe.indexOf("<det ", det + 1)) {
        const qsizetype fim = nfe.indexOf("</det>", det);
        const QByteArray item = nfe.mid(det, fim < 0 ? -1 : fim - det);
        const QByteArray parte = elementoRegras(item, "pICMSInterPart");
        if (parte.isEmpty())
            continue;
        int ano = anoEmissao;
        if ((!normal || cfopDeRetornoRegras(elementoRegras(item, "CFOP"))) && anoRef > 0)
            ano = anoRef;
        // Before 2016 there was no share to check.
        if (ano < 2016 || qRound(parte.toDouble() * 100) == partilhaDoAnoRegras(ano) * 100)
            continue;
        const qsizetype n = item.indexOf("nItem=\"");
        const QByteArray nItem = n < 0 ? QByteArray() : item.mid(n + 7, item.indexOf('"', n + 7) - n - 7);
        return {699, "Rejeição: Percentual do ICMS Interestadual para a UF de destino difere do previsto para o ano da Data de "
                     "Emissão [nItem: " + nItem + "]"};
    }
    return {};
}

// ---------------------------------------------------------------- references to a consumer's document

// Since the calendar's day (by the emission's date), an NF-e that is neither complementary nor a
// return refers to no NFC-e or CF-e (679) and to no fiscal printer's receipt (375).
RegrasAutoridadeNFe::Recusa referenciaConsumidorRegras(const QByteArray& nfe)
{
    const QByteArray fin = elementoRegras(nfe, "finNFe");
    const QDate dia = diaRegras(nfe);
    if (fin == "2" || fin == "4" || !Calendario::EmVigor(QStringLiteral("nfe.referencia.nfce.vedada"), QStringLiteral("NFe"), dia))
        return {};
    for (qsizetype i = nfe.indexOf("<refNFe>"); i >= 0; i = nfe.indexOf("<refNFe>", i + 1)) {
        const QByteArray modelo = nfe.mid(i + 8 + 20, 2);
        if (modelo == "65" || modelo == "59")
            return {RegrasAutoridadeNFe::kNFeReferenciaNFCe,
                    "Rejeição: NF-e não pode referenciar NFC-e ou CF-e, exceto NF-e complementar ou de devolução"};
    }
    if (nfe.contains("<refECF>"))
        return {RegrasAutoridadeNFe::kNFeReferenciaCupom,
                "Rejeição: NF-e não pode referenciar Cupom Fiscal, exceto NF-e complementar ou de devolução"};
    return {};
}

// ---------------------------------------------------------------- series

// A company issuing from its own application numbers in series 0 to 889: 890 to 899 are the
// authority's own (the NF-e issued on its site), 900 and above are no company's.
RegrasAutoridadeNFe::Recusa serieRegras(const QByteArray& nfe)
{
    const qsizetype iEmit = nfe.indexOf("<emit>");
    const bool bCnpj = iEmit >= 0 && !elementoRegras(nfe.mid(iEmit), "CNPJ").isEmpty();
    if (bCnpj && elementoRegras(nfe, "procEmi") == "0" && elementoRegras(nfe, "serie").toInt() > 889)
        return {266, "Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)"};
    return {};
}

// ---------------------------------------------------------------- pag

// Every payment of "other" (tPag 99) says what it is (xPag), on an NF-e as on an NFC-e.
RegrasAutoridadeNFe::Recusa descricaoPagamentoRegras(const QByteArray& nfe)
{
    for (qsizetype i = nfe.indexOf("<detPag>"); i >= 0; i = nfe.indexOf("<detPag>", i + 1)) {
        const qsizetype fim = nfe.indexOf("</detPag>", i);
        const QByteArray detPag = nfe.mid(i, fim < 0 ? -1 : fim + 9 - i);
        if (elementoRegras(detPag, "tPag") == "99" && elementoRegras(detPag, "xPag").isEmpty())
            return {RegrasAutoridadeNFe::kSemDescricaoPagamento,
                    "Rejeição: Descrição do pagamento obrigatória para meio de pagamento 99-outros"};
    }
    return {};
}

// ---------------------------------------------------------------- intermediary

// A CNPJ's two check digits (modulo 11 over weights 2 to 9 from the right, each character worth
// its code less that of '0', so that the alphanumeric CNPJ's letters count too); one character
// repeated fourteen times is no CNPJ.
bool cnpjValidoRegras(const QByteArray& cnpj)
{
    if (cnpj.size() != 14 || cnpj.count(cnpj.at(0)) == 14)
        return false;
    for (int n = 12; n <= 13; ++n) {
        int soma = 0;
        for (int i = n - 1, peso = 2; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1)
            soma += (cnpj.at(i) - '0') * peso;
        const int dv = soma % 11 < 2 ? 0 : 11 - soma % 11;
        if (cnpj.at(n) != '0' + dv)
            return false;
    }
    return true;
}

// A CPF's two check digits (modulo 11, weights 10 to 2, then 11 to 2); one digit repeated eleven
// times is no CPF.
bool cpfValidoRegras(const QByteArray& cpf)
{
    if (cpf.size() != 11 || cpf.count(cpf.at(0)) == 11)
        return false;
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i) {
            if (cpf.at(i) < '0' || cpf.at(i) > '9')
                return false;
            soma += (cpf.at(i) - '0') * (n + 1 - i);
        }
        const int dv = soma * 10 % 11 % 10;
        if (cpf.at(n) != '0' + dv)
            return false;
    }
    return true;
}

// The carrier's document is checked where it is given (542 its CNPJ, 543 its CPF).
RegrasAutoridadeNFe::Recusa transportadorRegras(const QByteArray& nfe)
{
    const QByteArray transporta = elementoRegras(elementoRegras(nfe, "transp"), "transporta");
    if (transporta.contains("<CNPJ>") && !cnpjValidoRegras(elementoRegras(transporta, "CNPJ")))
        return {542, "Rejeição: CNPJ do Transportador inválido"};
    if (transporta.contains("<CPF>") && !cpfValidoRegras(elementoRegras(transporta, "CPF")))
        return {543, "Rejeição: CPF do transportador inválido"};
    return {};
}

// indIntermed follows a presence of a sale at a distance (2, 3, 4, 9: rule B25c-10, 434) and is
// refused with any other (0, 1, 5: 435); a third party's platform (1) names itself in infIntermed
// (438), the group goes with no other indicator (439) and its CNPJ is a CNPJ (440), NT 2020.006.
RegrasAutoridadeNFe::Recusa intermediadorRegras(const QByteArray& nfe)
{
    const QByteArray ide = elementoRegras(nfe, "ide");
    const QByteArray indPres = elementoRegras(ide, "indPres");
    const bool informado = ide.contains("<indIntermed>");
    if (QList<QByteArray>{"2", "3", "4", "9"}.contains(indPres) && !informado)
        return {RegrasAutoridadeNFe::kSemIntermediador, "Rejeição: Não informado o Indicador de Intermediador/Marketplace"};
    if (QList<QByteArray>{"0", "1", "5"}.contains(indPres) && informado)
        return {RegrasAutoridadeNFe::kIntermediadorIndevido,
                "Rejeição: Indicador de Intermediador/Marketplace informado indevidamente"};
    const bool grupo = nfe.contains("<infIntermed>");
    const bool terceiro = elementoRegras(ide, "indIntermed") == "1";
    if (terceiro && !grupo)
        return {RegrasAutoridadeNFe::kSemGrupoIntermediador,
                "Rejeição: Informado indicativo de operação com Intermediador e não informado o grupo do Intermediador"};
    if (!terceiro && grupo)
        return {RegrasAutoridadeNFe::kGrupoIntermediadorIndevido,
                "Rejeição: Informado grupo do Intermediador sem indicativo de operação com Intermediador"};
    if (grupo && !cnpjValidoRegras(elementoRegras(elementoRegras(nfe, "infIntermed"), "CNPJ")))
        return {RegrasAutoridadeNFe::kCnpjIntermediadorInvalido, "Rejeição: CNPJ do Intermediador da Transação inválido"};
    return {};
}

// ---------------------------------------------------------------- NFC-e

// An NFC-e's card payment (03, 04) or dynamic Pix (17) carries the card group (rule YA04-10).
RegrasAutoridadeNFe::Recusa cartaoNFCeRegras(const QByteArray& nfe)
{
    for (qsizetype i = nfe.indexOf("<detPag>"); i >= 0; i = nfe.indexOf("<detPag>", i + 1)) {
        const qsizetype fim = nfe.indexOf("</detPag>", i);
        const QByteArray detPag = nfe.mid(i, fim < 0 ? -1 : fim + 9 - i);
        const QByteArray tPag = elementoRegras(detPag, "tPag");
        if ((tPag == "03" || tPag == "04" || tPag == "17") && !detPag.contains("<card>"))
            return {RegrasAutoridadeNFe::kSemGrupoCartao,
                    "Rejeição: Não informados os dados do cartão de crédito / débito nas Formas de Pagamento da Nota Fiscal"};
    }
    return {};
}

// An NFC-e to a recipient identified by CNPJ: refused while the calendar's ban of every CNPJ is in
// force (it never was: revoked before its day) and for an ICMS contributor (indIEDest other than
// 9), whose sale takes the NF-e; from the calendar's day of the state register check, one without
// the recipient's UF is refused 181.
RegrasAutoridadeNFe::Recusa destinatarioNFCeRegras(const QByteArray& nfe)
{
    const QByteArray dest = elementoRegras(nfe, "dest");
    if (dest.isEmpty())
        return {};
    const QByteArray grupo = "<dest>" + dest + "</dest>";
    if (elementoRegras(grupo, "CNPJ").isEmpty())
        return {};
    const QDate dia = diaRegras(nfe);
    if (Calendario::EmVigor(QStringLiteral("nfce.destinatario.cnpj.vedado"), QStringLiteral("NFCe"), dia)
        || elementoRegras(grupo, "indIEDest") != "9")
        return {RegrasAutoridadeNFe::kNFCeComCNPJ, "Rejeição: NFC-e com destinatário identificado por CNPJ contribuinte do "
                                                   "ICMS: a operação deve ser documentada por NF-e, modelo 55"};
    if (Calendario::EmVigor(QStringLiteral("nfce.destinatario.cnpj.uf"), QStringLiteral("NFCe"), dia)
        && elementoRegras(grupo, "UF").isEmpty())
        return {RegrasAutoridadeNFe::kNFCeCNPJSemUF, "Rejeição: CNPJ do destinatário não cadastrado na UF informada"};
    return {};
}

// The state's two letters by the IBGE code the key starts with.
QByteArray ufDoCodigoRegras(const QByteArray& cUF)
{
    static const QHash<QByteArray, QByteArray> ufs = [] {
        QHash<QByteArray, QByteArray> h;
        QFile f(QByteArray(kPastaReferenciaRegras) + "/ibge/estados.csv");
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& linha : f.readAll().split('\n')) {
                const QList<QByteArray> c = linha.trimmed().split(',');
                if (c.size() > 1)
                    h.insert(c[0], c[1]);
            }
        return h;
    }();
    return ufs.value(cUF);
}

// The issuing state's two letters, by the key of the infNFe Id; empty when there is none.
QByteArray ufEmitenteRegras(const QByteArray& nfe)
{
    const qsizetype id = nfe.indexOf("Id=\"NFe");
    return id < 0 ? QByteArray() : ufDoCodigoRegras(nfe.mid(id + 7, 2));
}

// Without the scheme, in lower case, without a closing "/".
QByteArray comparavelRegras(QByteArray url)
{
    url = url.trimmed().toLower();
    for (const char* esquema : {"https://", "http://"})
        if (url.startsWith(esquema))
            url = url.mid(qstrlen(esquema));
    while (url.endsWith('/'))
        url.chop(1);
    return url;
}

RegrasAutoridadeNFe::Recusa enderecoQRCodeRegras(const QByteArray& nfe)
{
    const QByteArray qr = QRCodeNFCeAutoridade::Texto(nfe);
    if (qr.isEmpty())
        return {}; // the QR code's own check tells it missing
    const QByteArray uf = ufEmitenteRegras(nfe);
    const QByteArray esperado = RegrasAutoridadeNFe::EnderecoQRCode(uf, elementoRegras(nfe, "tpAmb").toInt());
    const qsizetype q = qr.indexOf('?');
    if (esperado.isEmpty() || comparavelRegras(q < 0 ? qr : qr.left(q)) != comparavelRegras(esperado))
        return {395, "Rejeição: Endereço do site da UF da Consulta via QRCode diverge do previsto"};
    return {};
}

// ---------------------------------------------------------------- items: retained ST, deferral, relief

// Each det element's inside, in order.
QList<QByteArray> itensRegras(const QByteArray& nfe)
{
    QList<QByteArray> r;
    for (qsizetype det = nfe.indexOf("<det "); det >= 0; det = nfe.indexOf("<det ", det + 1)) {
        const qsizetype fim = nfe.indexOf("</det>", det);
        r << nfe.mid(det, fim < 0 ? -1 : fim - det);
    }
    return r;
}

QByteArray nItemRegras(const QByteArray& item)
{
    const qsizetype n = item.indexOf("nItem=\"");
    return n < 0 ? QByteArray() : item.mid(n + 7, item.indexOf('"', n + 7) - n - 7);
}

// A money element in hundredths; an absent one is zero, as the authority reads it.
qint64 centavosRegras(const QByteArray& xml, const QByteArray& tag)
{
    const QByteArray v = elementoRegras(xml, tag);
    return v.isEmpty() ? 0 : qRound64(v.toDouble() * 100);
}

// The rows of one rule of the calendar the repository ships (referencia/calendario), in force on
// the document's emission day in its environment (P, H): its value, empty when none. The file is
// read once.
QByteArray calendarioRegras(const QByteArray& regra, const QByteArray& documento, const QByteArray& nfe)
{
    static const QList<QList<QByteArray>> linhas = [] {
        QList<QList<QByteArray>> r;
        QFile f(QByteArray(kPastaReferenciaRegras) + "/calendario/calendario.csv");
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& linha : f.readAll().split('\n'))
                if (const QList<QByteArray> c = linha.trimmed().split(';'); c.size() >= 6)
                    r << c;
        return r;
    }();
    const QDate dia = diaRegras(nfe);
    const QByteArray ambiente = elementoRegras(nfe, "tpAmb") == "1" ? "P" : "H";
    for (const QList<QByteArray>& c : linhas) {
        if (c[0] != regra || (c[1] != documento && c[1] != "*"))
            continue;
        const QDate de = QDate::fromString(QString::fromLatin1(c[2]), QStringLiteral("yyyy-MM-dd"));
        const QDate ate = QDate::fromString(QString::fromLatin1(c[3]), QStringLiteral("yyyy-MM-dd"));
        if ((de.isValid() && dia < de) || (ate.isValid() && dia > ate) || (!c[4].isEmpty() && c[4] != ambiente))
            continue;
        return c[5].trimmed();
    }
    return {};
}

// Rules N12-85 (930) and I05f-10 (928) of NT 2019.001, in the states the shipped calendar lists
// (rule nfe.cbenef.<uf>, the CSTs of a benefit): an item of such a CST without cBenef; a cBenef
// with a CST of no benefit (90, "other", goes either way).
RegrasAutoridadeNFe::Recusa beneficioRegras(const QByteArray& nfe)
{
    const QByteArray uf = ufEmitenteRegras(nfe);
    if (uf.isEmpty())
        return {};
    const QList<QByteArray> csts = calendarioRegras("nfe.cbenef." + uf.toLower(), "NFe", nfe).split(',');
    if (csts.value(0).isEmpty())
        return {};
    for (const QByteArray& item : itensRegras(nfe)) {
        const QByteArray cst = elementoRegras(elementoRegras(item, "ICMS"), "CST");
        if (cst.isEmpty())
            continue;
        const bool informado = !elementoRegras(elementoRegras(item, "prod"), "cBenef").isEmpty();
        if (csts.contains(cst) && !informado)
            return {RegrasAutoridadeNFe::kSemBeneficio,
                    "Rejeição: CST com benefício fiscal e não informado o código de benefício fiscal [nItem: " + nItemRegras(item) + "]"};
        if (!csts.contains(cst) && cst != "90" && informado)
            return {RegrasAutoridadeNFe::kBeneficioSemCST,
                    "Rejeição: Informado código de benefício fiscal para CST sem benefício fiscal [nItem: " + nItemRegras(item) + "]"};
    }
    return {};
}

// Rules of NT 2019.001 on a given code in a state whose table the authority holds: the code exists
// and is in force on the document's day (946), and takes the item's CST (931). Neither applies to
// an item under a CSOSN, nor to the return of an interstate or foreign operation.
RegrasAutoridadeNFe::Recusa tabelaBeneficioRegras(const QByteArray& nfe, const QList<RegrasAutoridadeNFe::Beneficio>& tabela)
{
    const QByteArray uf = ufEmitenteRegras(nfe);
    QList<RegrasAutoridadeNFe::Beneficio> doEstado;
    for (const RegrasAutoridadeNFe::Beneficio& b : tabela)
        if (b.uf == uf)
            doEstado << b;
    if (uf.isEmpty() || doEstado.isEmpty())
        return {};
    if (elementoRegras(nfe, "finNFe") == "4" && elementoRegras(nfe, "idDest") != "1")
        return {};
    const QDate dia = diaRegras(nfe);
    for (const QByteArray& item : itensRegras(nfe)) {
        const QByteArray cst = elementoRegras(elementoRegras(item, "ICMS"), "CST");
        const QByteArray cBenef = elementoRegras(elementoRegras(item, "prod"), "cBenef");
        if (cst.isEmpty() || cBenef.isEmpty() || cBenef == "SEM CBENEF")
            continue;
        const RegrasAutoridadeNFe::Beneficio* achado = nullptr;
        for (const RegrasAutoridadeNFe::Beneficio& b : doEstado)
            if (b.cBenef == cBenef && (!b.de.isValid() || dia >= b.de) && (!b.ate.isValid() || dia <= b.ate))
                achado = &b;
        if (!achado)
            return {RegrasAutoridadeNFe::kBeneficioInexistente,
                    "Rejeição: Informado código de benefício fiscal incorreto ou inexistente na UF [nItem: " + nItemRegras(item) + "]"};
        if (!achado->csts.isEmpty() && !achado->csts.contains(cst))
            return {RegrasAutoridadeNFe::kBeneficioIncompativel,
                    "Rejeição: Informado código de benefício fiscal incompatível com CST e UF [nItem: " + nItemRegras(item) + "]"};
    }
    return {};
}

// Rule 938 (NT 2018.005), in the states that apply it: a note not to a final consumer whose item
// of CST 60 or CSOSN 500 lacks any of the four values of the ST retained earlier.
RegrasAutoridadeNFe::Recusa stRetidoRegras(const QByteArray& nfe)
{
    if (elementoRegras(nfe, "indFinal") != "0")
        return {};
    const QByteArray uf = ufEmitenteRegras(nfe);
    const QList<QByteArray> ufs = calendarioRegras("nfe.stretido.ufs", "NFe", nfe).split(',');
    if (uf.isEmpty() || !ufs.contains(uf))
        return {};
    for (const QByteArray& item : itensRegras(nfe)) {
        const QByteArray icms = elementoRegras(item, "ICMS");
        if (elementoRegras(icms, "CST") != "60" && elementoRegras(icms, "CSOSN") != "500")
            continue;
        for (const char* tag : {"vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet"})
            if (elementoRegras(icms, tag).isEmpty())
                return {938, "Rejeição: Não informada vBCSTRet, pST, vICMSSubstituto e vICMSSTRet [nItem: " + nItemRegras(item) + "]"};
    }
    return {};
}

// Rule 972 (NT 2018.005), in the states that require it: a document without the software's
// technical responsible (infRespTec).
RegrasAutoridadeNFe::Recusa responsavelTecnicoRegras(const QByteArray& nfe)
{
    const QByteArray uf = ufEmitenteRegras(nfe);
    const QList<QByteArray> ufs = calendarioRegras("nfe.resptec.ufs", "NFe", nfe).split(',');
    if (uf.isEmpty() || !ufs.contains(uf) || !elementoRegras(nfe, "infRespTec").isEmpty())
        return {};
    return {972, "Rejeição: Obrigatória as informações do responsável técnico"};
}

// Rules Q01-20 and S01-20 (NT 2025.002-RTC): every item of an NF-e carries the PIS group (745)
// and the COFINS group (748), on any date, save a note of credit or debit (finNFe 5, 6) and a
// government purchase's payment (tpOperGov 2).
RegrasAutoridadeNFe::Recusa pisCofinsRegras(const QByteArray& nfe)
{
    const QByteArray fin = elementoRegras(nfe, "finNFe");
    if (fin == "5" || fin == "6" || elementoRegras(nfe, "tpOperGov") == "2")
        return {};
    const struct {
        const char* grupo;
        int cStat;
        const char* motivo;
    } grupos[] = {{"PIS", RegrasAutoridadeNFe::kSemGrupoPIS, "Rejeição: NF-e sem grupo do PIS"},
                  {"COFINS", RegrasAutoridadeNFe::kSemGrupoCOFINS, "Rejeição: NF-e sem grupo da COFINS"}};
    for (const auto& g : grupos)
        for (const QByteArray& item : itensRegras(nfe))
            if (elementoRegras(elementoRegras(item, "imposto"), g.grupo).isEmpty())
                return {g.cStat, QByteArray(g.motivo) + " [nItem: " + nItemRegras(item) + "]"};
    return {};
}

// Rule 353: an item of CST 51 whose ICMS is not the operation's less the deferred (a cent either
// way).
RegrasAutoridadeNFe::Recusa diferimentoRegras(const QByteArray& nfe)
{
    for (const QByteArray& item : itensRegras(nfe)) {
        const QByteArray g = elementoRegras(item, "ICMS51");
        if (g.isEmpty() || elementoRegras(g, "vICMSOp").isEmpty())
            continue;
        if (qAbs(centavosRegras(g, "vICMS") - (centavosRegras(g, "vICMSOp") - centavosRegras(g, "vICMSDif"))) > 1)
            return {353, "Rejeição: Valor do ICMS no CST=51 não corresponde a diferença do ICMS operação e ICMS diferido [nItem: "
                             + nItemRegras(item) + "]"};
    }
    return {};
}

// Rule 610 (NT 2023.004): the note's total is the sum of what makes it up, the relief taken off
// only for the items that say so (indDeduzDeson 1). An import's total takes other taxes and is not
// checked; a vehicle billed directly by the maker leaves its ST out.
RegrasAutoridadeNFe::Recusa totalRegras(const QByteArray& nfe)
{
    const QList<QByteArray> itens = itensRegras(nfe);
    qint64 deduzido = 0;
    for (const QByteArray& item : itens) {
        if (elementoRegras(item, "CFOP").startsWith('3'))
            return {};
        const QByteArray icms = elementoRegras(item, "ICMS");
        if (elementoRegras(icms, "indDeduzDeson") == "1")
            deduzido += centavosRegras(icms, "vICMSDeson");
    }
    const QByteArray t = elementoRegras(nfe, "ICMSTot");
    if (t.isEmpty())
        return {};
    const bool faturamentoDireto = elementoRegras(nfe, "tpOP") == "2";
    qint64 esperado = centavosRegras(t, "vProd") - centavosRegras(t, "vDesc") - deduzido + centavosRegras(t, "vFCPST")
                      + centavosRegras(t, "vFrete") + centavosRegras(t, "vSeg") + centavosRegras(t, "vOutro")
                      + centavosRegras(t, "vII") + centavosRegras(t, "vIPI") + centavosRegras(t, "vIPIDevol")
                      + (faturamentoDireto ? 0 : centavosRegras(t, "vST"));
    const QByteArray issqn = elementoRegras(nfe, "ISSQNtot");
    if (!issqn.isEmpty())
        esperado += centavosRegras(issqn, "vServ");
    if (centavosRegras(t, "vNF") != esperado)
        return {610, "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."};
    return {};
}

// ---------------------------------------------------------------- pag: the total and the change

// Rules YA03-10 (865), YA09-10 (866) and YA09-20 (869) of NT 2016.002, on an NF-e as on an NFC-e:
// the payments cover the note's total (an adjustment, a return and "no payment", 90, apart), and
// what they pass it by is declared as the change, exactly.
RegrasAutoridadeNFe::Recusa pagamentosRegras(const QByteArray& nfe)
{
    const QByteArray pag = elementoRegras(nfe, "pag");
    if (pag.isEmpty())
        return {};
    qint64 soma = 0;
    bool semPagamento = false;
    for (qsizetype i = pag.indexOf("<detPag>"); i >= 0; i = pag.indexOf("<detPag>", i + 1)) {
        const qsizetype fim = pag.indexOf("</detPag>", i);
        const QByteArray detPag = pag.mid(i, fim < 0 ? -1 : fim + 9 - i);
        soma += centavosRegras(detPag, "vPag");
        semPagamento = semPagamento || elementoRegras(detPag, "tPag") == "90";
    }
    const qint64 vNF = centavosRegras(elementoRegras(nfe, "ICMSTot"), "vNF");
    const QByteArray fin = elementoRegras(nfe, "finNFe");
    const bool comTroco = !elementoRegras(pag, "vTroco").isEmpty();
    if (soma < vNF && !semPagamento && fin != "3" && fin != "4")
        return {RegrasAutoridadeNFe::kPagamentoAMenos, "Rejeição: Total dos pagamentos menor que o total da nota"};
    if (soma > vNF && !comTroco)
        return {RegrasAutoridadeNFe::kPagamentoSemTroco,
                "Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota"};
    if (comTroco && centavosRegras(pag, "vTroco") != soma - vNF)
        return {RegrasAutoridadeNFe::kTrocoIncorreto, "Rejeição: Valor do troco incorreto"};
    return {};
}

} // namespace

QByteArray RegrasAutoridadeNFe::EnderecoQRCode(const QByteArray& uf, int tpAmb)
{
    static const QHash<QByteArray, QByteArray> enderecos = [] {
        QHash<QByteArray, QByteArray> h;
        QFile f(QByteArray(kPastaReferenciaRegras) + "/nfe-enderecos/wsnfe_4.00_mod65.xml");
        if (!f.open(QIODevice::ReadOnly))
            return h;
        QXmlStreamReader x(&f);
        QByteArray sigla, amb;
        while (!x.atEnd()) {
            if (!x.readNextStartElement())
                continue;
            if (x.name() == QLatin1String("sigla"))
                sigla = x.readElementText().trimmed().toLatin1();
            else if (x.name() == QLatin1String("producao"))
                amb = "1";
            else if (x.name() == QLatin1String("homologacao"))
                amb = "2";
            else if (x.name() == QLatin1String("NfeConsultaQR"))
                h.insert(sigla + ':' + amb, x.readElementText().trimmed().toLatin1());
        }
        return h;
    }();
    return enderecos.value(uf + ':' + QByteArray::number(tpAmb));
}

QByteArray RegrasAutoridadeNFe::ErroDeSchema(const QByteArray& nfe)
{
    TSchemaRegras& s = schemaRegras(nfe);
    std::lock_guard<std::mutex> g(s.trava);
    if (!s.schema)
        return "schema nfe_v4.00.xsd de referencia/" + s.pasta + " não carregado";
    xmlDocPtr doc = xmlReadMemory(nfe.constData(), static_cast<int>(nfe.size()), "NFe.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return "XML mal formado";
    QByteArray erros;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s.schema);
    xmlSchemaSetValidErrors(v, juntaErroRegras, juntaErroRegras, &erros);
    const int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    return r == 0 ? QByteArray() : (erros.isEmpty() ? QByteArray("documento inválido") : erros.trimmed());
}

RegrasAutoridadeNFe::Recusa RegrasAutoridadeNFe::Confere(const QByteArray& nfe, int modelo, const QList<Beneficio>& beneficios)
{
    for (const auto regra : {serieRegras, responsavelTecnicoRegras, diferimentoRegras, totalRegras, descricaoPagamentoRegras, pagamentosRegras})
        if (const Recusa r = regra(nfe); r.cStat != 0)
            return r;
    for (const auto regra : {intermediadorRegras, transportadorRegras, beneficioRegras})
        if (const Recusa r = regra(nfe); r.cStat != 0)
            return r;
    if (const Recusa r = tabelaBeneficioRegras(nfe, beneficios); r.cStat != 0)
        return r;
    if (modelo == 55) {
        if (const Recusa r = pisCofinsRegras(nfe); r.cStat != 0)
            return r;
        if (const Recusa r = stRetidoRegras(nfe); r.cStat != 0)
            return r;
        if (const Recusa r = referenciaConsumidorRegras(nfe); r.cStat != 0)
            return r;
        return partilhaRegras(nfe);
    }
    if (const Recusa r = destinatarioNFCeRegras(nfe); r.cStat != 0)
        return r;
    if (const Recusa r = cartaoNFCeRegras(nfe); r.cStat != 0)
        return r;
    return enderecoQRCodeRegras(nfe);
}

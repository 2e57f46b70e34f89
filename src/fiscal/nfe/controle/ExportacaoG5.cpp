#include "fiscal/nfe/controle/ExportacaoG5.h"

#include "core/Codificacao.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/nfe/controle/ListaCtrNF.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "context/DMPrincipal.h"

#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {

// The list's cleaning: 14 punctuation characters go, blanks, letters and digits stay.
QString limpaExportacaoG5(const QString& sTexto)
{
    static const QString kTira = QStringLiteral("(),./\\|-_;:*=\"");
    QString r;
    r.reserve(sTexto.size());
    for (const QChar c : sTexto)
        if (!kTira.contains(c))
            r += c;
    return r;
}

// A text written as stored. A "|" would split the field in two and a line break the record, so
// both become blanks; nothing else changes.
QString comoGuardadoExportacaoG5(const QVariant& v)
{
    QString r = v.toString();
    for (QChar& c : r)
        if (c == QLatin1Char('|') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return r;
}

// "ddmm" of a date; empty for none.
QString diaMesExportacaoG5(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("ddMM")) : QString();
}

// The document number's whole part.
QString numeroExportacaoG5(const QVariant& v)
{
    return QString::number(TCentavos::DeColuna(v).Abs().Centavos() / 100);
}

// An amount as "#0.00" writes it once cleaned (the comma and a minus sign go): 1234.50 gives
// "123450", 0 gives "000". Made from the cents, so it is exactly the amount stored.
QString centavosExportacaoG5(const QVariant& v)
{
    const qint64 c = TCentavos::DeColuna(v).Abs().Centavos();
    return QString::number(c / 100) + QStringLiteral("%1").arg(c % 100, 2, 10, QLatin1Char('0'));
}

// A quantity as "#0.000" writes it once cleaned: 2 gives "2000".
QString milesimosExportacaoG5(const QVariant& v)
{
    return limpaExportacaoG5(Texto::FormatFloat(QStringLiteral("#0.000"), v.toDouble()));
}

// A record's fields, each followed by "|".
QString camposExportacaoG5(const QStringList& campos)
{
    QString r;
    for (const QString& c : campos)
        r += c + QLatin1Char('|');
    return r;
}

QString vaziosExportacaoG5(int n)
{
    return QString(n, QLatin1Char('|'));
}

QString zerosExportacaoG5(int n)
{
    return QString(n, QLatin1Char('0'));
}

QString brancosExportacaoG5(int n)
{
    return QString(n, QLatin1Char(' '));
}

const QString kCabecalhoExportacaoG5 =
    QStringLiteral("SELECT CM_DAT_EMI, CM_DAT_ENT_SAI, CM_MOD_ELO, CM_SER_IE, CM_NUM_NF, CM_TOT_NF, CM_TOT_DESCONTO, "
                   "CM_FOR_PGT, CM_COD_CLI FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?");

// One listed document with its customer (empty texts when it has none).
struct TDocumentoExportacaoG5 {
    QSqlRecord cab;
    QString sCnpj, sIsento, sIE, sRazao, sUF;

    bool bAPrazo() const { return cab.value(QStringLiteral("CM_FOR_PGT")).toInt() == 1; }
    QString Total() const { return centavosExportacaoG5(cab.value(QStringLiteral("CM_TOT_NF"))); }
    QString Numero() const { return numeroExportacaoG5(cab.value(QStringLiteral("CM_NUM_NF"))); }
    // Blank when the customer is exempt from state registration.
    QString IE() const { return sIsento.trimmed() == QLatin1String("S") ? QString() : limpaExportacaoG5(sIE); }
};

// The document's header and customer; false when the row is gone.
bool leDocumentoExportacaoG5(const QSqlDatabase& db, int iCodDanfe, TDocumentoExportacaoG5& doc)
{
    QSqlQuery q = Sql::Consulta(db, kCabecalhoExportacaoG5, {iCodDanfe});
    if (!q.next())
        return false;
    doc = {};
    doc.cab = q.record();
    const QVariant cli = doc.cab.value(QStringLiteral("CM_COD_CLI"));
    if (cli.isNull())
        return true;
    QSqlQuery c = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_CNPJ_CLI, CM_ISE_NTO, CM_IE_CLI, CM_RAZ_SOC, CM_UF_CLI FROM "
                                               "TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                {cli});
    if (c.next()) {
        doc.sCnpj = c.value(0).toString();
        doc.sIsento = c.value(1).toString();
        doc.sIE = c.value(2).toString();
        doc.sRazao = c.value(3).toString();
        doc.sUF = c.value(4).toString();
    }
    return true;
}

// The current layout's R1 of a document.
QString r1AtualExportacaoG5(const TDocumentoExportacaoG5& d, const QString& sUF)
{
    const QSqlRecord& c = d.cab;
    const QString total = d.Total();
    QString r = camposExportacaoG5({QStringLiteral("R1"), QStringLiteral("S"),
                                    diaMesExportacaoG5(c.value(QStringLiteral("CM_DAT_EMI"))),
                                    diaMesExportacaoG5(c.value(QStringLiteral("CM_DAT_ENT_SAI"))),
                                    comoGuardadoExportacaoG5(c.value(QStringLiteral("CM_MOD_ELO"))),
                                    comoGuardadoExportacaoG5(c.value(QStringLiteral("CM_SER_IE"))), d.Numero(), d.Numero(),
                                    comoGuardadoExportacaoG5(sUF)});
    r += vaziosExportacaoG5(5);                                  // 10-14
    r += camposExportacaoG5({total, total});                     // 15-16
    r += vaziosExportacaoG5(38);                                 // 17-54
    r += camposExportacaoG5({centavosExportacaoG5(c.value(QStringLiteral("CM_TOT_DESCONTO"))), QStringLiteral("0"),
                             d.bAPrazo() ? QStringLiteral("0") : total, d.bAPrazo() ? total : QStringLiteral("0"),
                             d.bAPrazo() ? QStringLiteral("1") : QString(), QString(), limpaExportacaoG5(d.sCnpj),
                             d.IE()});                           // 55-62
    r += vaziosExportacaoG5(13);                                 // 63-75
    return r;
}

// The old layout's 595-character R1 of a document.
QString r1AntigoExportacaoG5(const TDocumentoExportacaoG5& d, const QString& sCFOP)
{
    const QSqlRecord& c = d.cab;
    const auto zeros = [](const QString& t, int n) { return TExportacaoG5::SizeString(t, true, n); };
    const auto texto = [](const QString& t, int n) { return TExportacaoG5::SizeString(t, false, n); };
    const QString total = zeros(d.Total(), 12);
    const QString numero = zeros(d.Numero(), 6);
    QString r = QStringLiteral("R1");
    r += zeros(diaMesExportacaoG5(c.value(QStringLiteral("CM_DAT_EMI"))), 4);
    r += zeros(diaMesExportacaoG5(c.value(QStringLiteral("CM_DAT_ENT_SAI"))), 4);
    r += brancosExportacaoG5(2);
    r += QStringLiteral("NFE");
    r += texto(comoGuardadoExportacaoG5(c.value(QStringLiteral("CM_SER_IE"))), 3);
    r += numero + numero;
    r += sCFOP;
    r += total + total;
    r += zerosExportacaoG5(270 + 72);
    r += d.bAPrazo() ? zerosExportacaoG5(12) + total : total + zerosExportacaoG5(12);
    r += zerosExportacaoG5(12);
    r += QStringLiteral("1");
    r += zerosExportacaoG5(4);
    r += brancosExportacaoG5(14);
    r += texto(limpaExportacaoG5(d.sCnpj), 14);
    r += texto(d.IE(), 16);
    r += texto(limpaExportacaoG5(d.sRazao), 35);
    r += brancosExportacaoG5(18);
    r += texto(limpaExportacaoG5(d.sUF), 2);
    r += zerosExportacaoG5(4 + 12 + 12);
    r += brancosExportacaoG5(5 + 21);
    return r;
}

// The lines of the file, written as they are built; the file takes the place of an old one
// only once it is whole, so a failure never leaves half a file.
class TArquivoExportacaoG5 {
public:
    explicit TArquivoExportacaoG5(const QString& sCaminho) : m_arq(sCaminho) {}
    bool Abre() { return m_arq.open(QIODevice::WriteOnly); }
    void Linha(const QString& sLinha)
    {
        if (m_bOk)
            m_bOk = m_arq.write(Codificacao::ParaWindows1252(sLinha) + QByteArrayLiteral("\r\n")) >= 0;
    }
    bool Fecha() { return m_bOk && m_arq.commit(); }
    QString Erro() const { return m_arq.errorString(); }

private:
    QSaveFile m_arq;
    bool m_bOk = true;
};

const QString kPerguntaExportacaoG5 = s(
    "Essa opção gera o arquivo *.TXT para contabilidades que utilizam o sistema G5 Phoenix.\rO arquivo gerado é para "
    "optantes do simples nacional.\rSerão incluídas no arquivo, as NF-e selecionadas na grade. ");

// The question, then the file the user names; empty when he declines or cancels.
QString pedeArquivoExportacaoG5(IListaCtrNF& lista, const QString& sFimPergunta)
{
    if (!lista.Mensagens().Pergunta(kPerguntaExportacaoG5 + sFimPergunta, kPergunta))
        return {};
    TPedidoArquivoCtrNF pedido;
    pedido.sObjeto = QStringLiteral("SaveDlg");
    pedido.sFiltro = QStringLiteral("arquivo texto (*.txt)");
    pedido.sExtensao = QStringLiteral("txt");
    pedido.sNome = QStringLiteral("G5_Phoenix");
    return lista.PedeArquivoSalvar(pedido);
}

using TLinhasExportacaoG5 = std::function<void(int iCodDanfe, const TDocumentoExportacaoG5& doc, const QString& sUF,
                                                TArquivoExportacaoG5& arq)>;

// Every listed document, in the list's order, through linhas into the file; then the outcome.
void gravaExportacaoG5(IListaCtrNF& lista, const QString& sCaminho, const TLinhasExportacaoG5& linhas)
{
    TDMPrincipal& p = lista.Principal();
    p.AbreAut();
    const QString sUF = p.QryAut.Texto(QStringLiteral("CM_UF"));
    const QSqlDatabase db = p.DBAUTO();
    const QString sFalha = s("Não foi possível gravar o arquivo %1: %2");

    TArquivoExportacaoG5 arq(sCaminho);
    if (!arq.Abre()) {
        lista.Mensagens().Aviso(sFalha.arg(sCaminho, arq.Erro()), kAviso);
        return;
    }
    TDocumentoExportacaoG5 doc;
    for (const int iCodDanfe : lista.CodigosListados())
        if (leDocumentoExportacaoG5(db, iCodDanfe, doc))
            linhas(iCodDanfe, doc, sUF, arq);
    if (!arq.Fecha()) {
        lista.Mensagens().Aviso(sFalha.arg(sCaminho, arq.Erro()), kAviso);
        return;
    }
    lista.Mensagens().Aviso(s("Arquivo gerado com sucesso!"), kAviso);
}

} // namespace

QString TExportacaoG5::SizeString(const QString& sTexto, bool bZeros, int iTamanho)
{
    return TFrmNovoModuloNFE::SizeString(sTexto, bZeros, iTamanho);
}

void TExportacaoG5::G5Phoenixoptantedosimplesnacional1Click()
{
    const QString sCaminho = pedeArquivoExportacaoG5(m_lista, s("Deseja gerar o arquivo?"));
    if (sCaminho.isEmpty())
        return;
    const QSqlDatabase db = m_lista.Principal().DBAUTO();
    gravaExportacaoG5(m_lista, sCaminho, [&db](int iCodDanfe, const TDocumentoExportacaoG5& doc, const QString& sUF,
                                               TArquivoExportacaoG5& arq) {
        arq.Linha(r1AtualExportacaoG5(doc, sUF));
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_COD_PROD, CM_NCM, CM_DES_PROD, CM_QTD_VND, CM_VAL_UNI, CM_CFOP "
                                                   "FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ? ORDER BY CM_COD_ITE_DANFE"),
                                    {iCodDanfe});
        while (q.next())
            arq.Linha(camposExportacaoG5({QStringLiteral("R2"), comoGuardadoExportacaoG5(q.value(0)),
                                          comoGuardadoExportacaoG5(q.value(1)), comoGuardadoExportacaoG5(q.value(2))}) +
                      vaziosExportacaoG5(3) +
                      camposExportacaoG5({milesimosExportacaoG5(q.value(3)), centavosExportacaoG5(q.value(4)),
                                          comoGuardadoExportacaoG5(q.value(5))}) +
                      vaziosExportacaoG5(5));
    });
}

void TExportacaoG5::G5Phoenixantigooptantedosimplesnacional1Click()
{
    const QString sCaminho = pedeArquivoExportacaoG5(m_lista, s("Deseja gerar o arquivo agora?"));
    if (sCaminho.isEmpty())
        return;
    // One CFOP for the whole file; a cancelled box leaves it blank.
    QString sCFOP;
    m_lista.PedeTexto(s("Informe o CFOP das NFEs"), s("Informe"), sCFOP);
    sCFOP = SizeString(limpaExportacaoG5(sCFOP), false, 5);
    gravaExportacaoG5(m_lista, sCaminho, [&sCFOP](int, const TDocumentoExportacaoG5& doc, const QString&,
                                                  TArquivoExportacaoG5& arq) { arq.Linha(r1AntigoExportacaoG5(doc, sCFOP)); });
}

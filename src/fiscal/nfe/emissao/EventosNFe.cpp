#include "fiscal/nfe/emissao/EventosNFe.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/core/ChaveAcesso.h"
#include "fiscal/nfe/emissao/DesfechoNFe.h"
#include "fiscal/nfe/emissao/FrmDMCCe.h"
#include "fiscal/nfe/emissao/LoteNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "context/DMPrincipal.h"
#include "dfe/core/Estados.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "context/Janelas.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QSqlQuery>
#include <QTime>
#include <QVariant>

#include <exception>

// The table, the columns and the texts of one kind of request.
struct TEventosNFe::TTextos {
    QString sTabela, sChave, sTexto;
    QString sPreparado, sEnviado;
    QString sExistePreparado, sBaseSelecionado, sVazio, sCurto, sNaoCadastrado;
    QString sSalveAntes, sJaEnviado, sDesejaEnviar, sSucesso, sSemXml;
    QString sDuplicidade, sMarcado, sFalha, sFechar;
    // The event's own limit on the text (xJust 255, xCorrecao 1000) and its notice.
    int iMaximo;
    QString sLongo;
};

namespace {

const QString kEvEventosNFe = QStringLiteral("EV");
const QString kPrEventosNFe = QStringLiteral("PR");
const QString kVaEventosNFe = QStringLiteral("VA");

const TEventosNFe::TTextos& textosCancelamentoEventosNFe();
const TEventosNFe::TTextos& textosCartaEventosNFe();

// The text of element N of a reply, from its first opening tag without attributes: "N/A" when
// there is none; what stands after the tag up to the next "<".
QString elementoEventosNFe(const QString& sTexto, const QString& sNome)
{
    const qsizetype de = sTexto.indexOf(QLatin1Char('<') + sNome + QLatin1Char('>'));
    if (de < 0)
        return QStringLiteral("N/A");
    const QString resto = sTexto.mid(de);
    if (resto.trimmed().isEmpty())
        return QStringLiteral("N/A");
    const qsizetype abre = resto.indexOf(QLatin1Char('>'));
    const qsizetype fecha = resto.indexOf(QLatin1Char('<'), abre + 1);
    return resto.mid(abre + 1, fecha < 0 ? -1 : fecha - abre - 1);
}

// The registration part of a reply or of a registered event's XML: from its first retEvento on
// (the request part before it carries the authorisation's protocol, not the registration's).
QString registroEventosNFe(const QString& sXml)
{
    const qsizetype de = sXml.indexOf(QLatin1String("<retEvento"));
    return de < 0 ? sXml : sXml.mid(de);
}

// The text written whole to the file as UTF-8; false (nothing left) when it could not be.
bool gravaArquivoEventosNFe(const QString& sCaminho, const QString& sTexto)
{
    QFile f(sCaminho);
    const QByteArray bytes = sTexto.toUtf8();
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush())
        return true;
    f.close();
    f.remove();
    return false;
}

// The letter's PDF through the printout; true when the file is there.
bool geraPdfEventosNFe(TDMPrincipal& principal, int iCodDanfe, const QString& sXml, const QString& sCaminho)
{
    TFrmDMCCe dm(principal);
    dm.iCodDanfe = iCodDanfe;
    dm.sXML = sXml;
    return dm.GerarPDF(sCaminho) && QFile::exists(sCaminho);
}

// One statement committed at once; the rows it changed.
int confirmaEventosNFe(QSqlDatabase db, const QString& sql, const QVariantList& valores)
{
    TUnitOfWork uow(db);
    const int n = ExecutaComando(db, sql, valores);
    uow.Confirma();
    return n;
}

// How many prepared requests the document has, and the number its next one takes.
int preparadosEventosNFe(const QSqlDatabase& db, const QString& sTabela, int iCodDanfe)
{
    return Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CM_COD_DANFE = ? AND CM_STA_TUS = 'PR'").arg(sTabela),
                         {iCodDanfe})
        .toInt();
}

int proximoNumeroEventosNFe(const QSqlDatabase& db, const QString& sTabela, int iCodDanfe)
{
    return Sql::Primeiro(db, QStringLiteral("SELECT COALESCE(MAX(CM_NUM_SEQ), 0) FROM %1 WHERE CM_COD_DANFE = ?").arg(sTabela),
                         {iCodDanfe})
               .toInt()
           + 1;
}

QString maximoCartasEventosNFe()
{
    return s("Essa NF-e já tem %1 cartas de correção, o máximo que a SEFAZ aceita: nenhuma outra pode ser criada.")
        .arg(TEventosNFe::kMaximoCartas);
}

QVariant bytesEventosNFe(const QString& sTexto)
{
    return sTexto.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(sTexto.toUtf8());
}

} // namespace

QString TEventosNFe::TextoDoLeiaute(const QString& sTexto, QString& sRecusado)
{
    sRecusado.clear();
    QString r;
    r.reserve(sTexto.size());
    for (const QChar c : sTexto) {
        switch (c.unicode()) {
        case 0x2018: case 0x2019: case 0x201A: case 0x2032: r += QLatin1Char('\''); break;
        case 0x201C: case 0x201D: case 0x201E: case 0x2033: r += QLatin1Char('"'); break;
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: r += QLatin1Char('-'); break;
        case 0x2026: r += QStringLiteral("..."); break;
        case 0x2022: r += QLatin1Char('-'); break;
        case '\t': r += QLatin1Char(' '); break;
        default:
            // Line breaks go as the engine writes them; anything else past Latin-1 has no place.
            if (c.unicode() > 0xFF && sRecusado.isEmpty())
                sRecusado = c.isSurrogate() ? sTexto.mid(sTexto.indexOf(c), 2) : QString(c);
            r += c;
        }
    }
    return r;
}

QString TEventosNFe::CaractereRecusado(const QString& sCaractere)
{
    return s("O texto tem o caractere \"%1\", que a SEFAZ não aceita. Retire-o e salve novamente.").arg(sCaractere);
}

TEventosNFe::TEventosNFe(TDMPrincipal& principal, IMensagens& mensagens, TTipoEventoNFe tipo)
    : m_principal(principal), m_msg(mensagens), m_tipo(tipo)
{
}

TEventosNFe::~TEventosNFe()
{
    if (m_modulo && FrmNovoModuloNFE == m_modulo)
        LiberaModuloNFE();
}

const TEventosNFe::TTextos& TEventosNFe::textos() const
{
    return bCancelamento() ? textosCancelamentoEventosNFe() : textosCartaEventosNFe();
}

TFrmNovoModuloNFE& TEventosNFe::Modulo()
{
    if (FrmNovoModuloNFE)
        return *FrmNovoModuloNFE;
    m_modulo = &CriaModuloNFE(m_principal, m_msg, false);
    m_modulo->CarregarConfiguracoes();
    return *m_modulo;
}

QString TEventosNFe::Situacao(const QString& sStatus) const
{
    const QString st = sStatus.trimmed();
    if (st == kPrEventosNFe)
        return textos().sPreparado;
    if (st == kEvEventosNFe)
        return textos().sEnviado;
    if (st == kVaEventosNFe)
        return s("Versão anterior");
    return {};
}

void TEventosNFe::Abre(int iCod)
{
    iCodDanfe = iCod;
    Cab = TCabecalhoEventoNFe();
    const QSqlDatabase db = m_principal.DBAUTO();
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_NUM_NF, CM_CHA_VE_NFE, CM_RAZ_SOC, CM_TOT_NF, CM_TIP_AMB, CM_PRT_COL "
                                               "FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                {iCodDanfe});
    if (q.next()) {
        Cab.bExiste = true;
        Cab.sNumNF = q.value(0).isNull() ? QString() : QString::number(static_cast<qint64>(q.value(0).toDouble()));
        Cab.sChave = q.value(1).toString().trimmed();
        Cab.sDestinatario = q.value(2).toString();
        Cab.sTotal = Texto::FormatFloat(QStringLiteral("#,##0.00"), q.value(3).toDouble());
        Cab.iTipAmb = q.value(4).toInt();
        Cab.sProtocolo = q.value(5).toString().trimmed();
    }
    q.finish();
    Cab.sStatusLote = Sql::Primeiro(db, QStringLiteral("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ? "
                                                       "ORDER BY CM_COD_LOTE"),
                                    {iCodDanfe})
                          .toString()
                          .trimmed();
    recarrega(-1);
    if (m_pedidos.isEmpty())
        Novo();
}

void TEventosNFe::recarrega(int iCodSelecionar)
{
    const TTextos& t = textos();
    m_pedidos.clear();
    QSqlQuery q = Sql::Consulta(
        m_principal.DBAUTO(),
        QStringLiteral("SELECT %1, CM_NUM_SEQ, CM_STA_TUS, %2, CM_CHV_NFE, %3, CM_TIP_AMB FROM %4 WHERE CM_COD_DANFE = ? "
                       "ORDER BY CM_NUM_SEQ")
            .arg(t.sChave, t.sTexto, bCancelamento() ? QStringLiteral("CM_NUM_PROT") : QStringLiteral("CAST(NULL AS VARCHAR(1))"),
                 t.sTabela),
        {iCodDanfe});
    int iSel = -1;
    while (q.next()) {
        TPedidoEventoNFe p;
        p.iCod = q.value(0).toInt();
        p.iNumSeq = q.value(1).toInt();
        p.sStatus = q.value(2).toString().trimmed();
        p.sTexto = q.value(3).toString();
        p.sChave = q.value(4).toString().trimmed();
        p.sProtocolo = q.value(5).toString().trimmed();
        p.iTipAmb = q.value(6).toInt();
        if (p.iCod == iCodSelecionar)
            iSel = int(m_pedidos.size());
        m_pedidos.append(p);
    }
    m_indice = iSel >= 0 ? iSel : int(m_pedidos.size()) - 1;
    m_bAlterado = false;
}

const TPedidoEventoNFe* TEventosNFe::Atual() const
{
    return m_indice >= 0 && m_indice < m_pedidos.size() ? &m_pedidos[m_indice] : nullptr;
}

bool TEventosNFe::Editavel() const
{
    const TPedidoEventoNFe* p = Atual();
    return p && (p->iCod == 0 || p->sStatus == kPrEventosNFe);
}

void TEventosNFe::EditaTexto(const QString& sTexto)
{
    if (!Editavel() || m_pedidos[m_indice].sTexto == sTexto)
        return;
    m_pedidos[m_indice].sTexto = sTexto;
    m_bAlterado = true;
}

void TEventosNFe::Cancela()
{
    const TPedidoEventoNFe* p = Atual();
    recarrega(p ? p->iCod : -1);
}

// Before a move: a new request never touched goes, changes are saved.
bool TEventosNFe::podeMover()
{
    const TPedidoEventoNFe* p = Atual();
    if (p && p->iCod == 0 && !m_bAlterado) {
        recarrega(-1);
        return true;
    }
    if (p && m_bAlterado)
        return Salva();
    return true;
}

bool TEventosNFe::move(TMovimento movimento)
{
    const int iAntes = m_indice;
    const TPedidoEventoNFe* p = Atual();
    const bool bNovo = p && p->iCod == 0;
    if (!podeMover() || m_pedidos.isEmpty())
        return false;
    // A new request dropped or saved leaves the list on the last one.
    const int iDe = bNovo ? int(m_pedidos.size()) - 1 : iAntes;
    int i = iDe;
    switch (movimento) {
    case TMovimento::Primeiro: i = 0; break;
    case TMovimento::Ultimo: i = int(m_pedidos.size()) - 1; break;
    case TMovimento::Anterior: i = bNovo ? iDe : iDe - 1; break;
    case TMovimento::Proximo: i = iDe + 1; break;
    }
    m_indice = qBound(0, i, int(m_pedidos.size()) - 1);
    return true;
}

bool TEventosNFe::Primeiro() { return move(TMovimento::Primeiro); }
bool TEventosNFe::Ultimo() { return move(TMovimento::Ultimo); }
bool TEventosNFe::Anterior() { return move(TMovimento::Anterior); }
bool TEventosNFe::Proximo() { return move(TMovimento::Proximo); }

bool TEventosNFe::Novo()
{
    const TTextos& t = textos();
    if (!podeMover())
        return false;
    const QSqlDatabase db = m_principal.DBAUTO();
    if (preparadosEventosNFe(db, t.sTabela, iCodDanfe) > 0) {
        m_msg.Aviso(t.sExistePreparado, kAviso);
        return false;
    }
    if (bCancelamento() && !StatusLoteNFeAutorizado(Cab.sStatusLote)) {
        m_msg.Informacao(s("Essa NF-e não está autorizada, portanto, o cancelamento não pode ser criado."), kInformacao);
        return false;
    }
    if (!bCancelamento() && proximoNumeroEventosNFe(db, t.sTabela, iCodDanfe) > kMaximoCartas) {
        m_msg.Aviso(maximoCartasEventosNFe(), kAviso);
        return false;
    }
    TPedidoEventoNFe novo;
    if (const TPedidoEventoNFe* sel = Atual(); sel && m_msg.Pergunta(t.sBaseSelecionado, kPergunta))
        novo.sTexto = sel->sTexto;
    novo.sStatus = kPrEventosNFe;
    novo.sChave = bCancelamento() ? zvAuxiliar::CaracteresDaChave(Cab.sChave).trimmed() : Cab.sChave;
    novo.sProtocolo = bCancelamento() ? Cab.sProtocolo : QString();
    novo.iTipAmb = Cab.iTipAmb;
    novo.iNumSeq = proximoNumeroEventosNFe(db, t.sTabela, iCodDanfe);
    m_pedidos.append(novo);
    m_indice = int(m_pedidos.size()) - 1;
    m_bAlterado = !novo.sTexto.isEmpty();
    return true;
}

QString TEventosNFe::limpa(const QString& sTexto) const
{
    QString sRecusado;
    const QString semAcento = Texto::RemoveAcento(TextoDoLeiaute(sTexto, sRecusado));
    return (bCancelamento() ? Texto::LimpaString(semAcento) : semAcento).trimmed();
}

bool TEventosNFe::Salva()
{
    const TTextos& t = textos();
    const TPedidoEventoNFe* p = Atual();
    if (!p)
        return false;
    if (!Editavel()) {
        m_bAlterado = false;
        return true;
    }
    if (p->sTexto.trimmed().isEmpty()) {
        m_msg.Aviso(t.sVazio, kAviso);
        return false;
    }
    // A character the layout cannot carry would be refused there (and by the database here).
    QString sRecusado;
    TextoDoLeiaute(p->sTexto, sRecusado);
    if (!sRecusado.isEmpty()) {
        m_msg.Aviso(CaractereRecusado(sRecusado), kAviso);
        return false;
    }
    // The authority takes no text shorter than 15 characters: the check is on what is sent.
    const QString sLimpo = limpa(p->sTexto);
    if (sLimpo.size() < 15) {
        m_msg.Aviso(t.sCurto, kAviso);
        return false;
    }
    // Nor one longer than the event allows: refused there, never cut here.
    if (sLimpo.size() > t.iMaximo) {
        m_msg.Aviso(t.sLongo, kAviso);
        return false;
    }
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork uow(db);
    int iCod = p->iCod;
    if (iCod == 0) {
        // Another station may have prepared one meanwhile.
        if (preparadosEventosNFe(db, t.sTabela, iCodDanfe) > 0) {
            m_msg.Aviso(t.sExistePreparado, kAviso);
            return false;
        }
        const int iSeq = proximoNumeroEventosNFe(db, t.sTabela, iCodDanfe);
        if (!bCancelamento() && iSeq > kMaximoCartas) {
            m_msg.Aviso(maximoCartasEventosNFe(), kAviso);
            return false;
        }
        QVariantMap valores{{QStringLiteral("CM_COD_DANFE"), iCodDanfe},
                            {QStringLiteral("CM_NUM_SEQ"), iSeq},
                            {QStringLiteral("CM_TIP_AMB"), p->iTipAmb},
                            {QStringLiteral("CM_CHV_NFE"), p->sChave},
                            {QStringLiteral("CM_STA_TUS"), kPrEventosNFe},
                            {t.sTexto, sLimpo}};
        if (bCancelamento())
            valores.insert(QStringLiteral("CM_NUM_PROT"), p->sProtocolo);
        iCod = m_principal.InsereLinhaIncrementa(t.sTabela, t.sChave, valores);
        if (iCod <= 0) {
            m_msg.Aviso(t.sNaoCadastrado, kAviso);
            return false;
        }
    } else {
        ExecutaComando(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND CM_STA_TUS = 'PR'").arg(t.sTabela, t.sTexto, t.sChave),
                       {sLimpo, iCod});
    }
    uow.Confirma();
    recarrega(iCod);
    return true;
}

bool TEventosNFe::PodeFechar()
{
    const TPedidoEventoNFe* p = Atual();
    if (!m_bAlterado && !(p && p->iCod == 0))
        return true;
    if (m_msg.Pergunta(textos().sFechar, kPergunta))
        return Salva();
    Cancela();
    return true;
}

QString TEventosNFe::consultaEvento(bool& bFalhou)
{
    bFalhou = false;
    const TPedidoEventoNFe* p = Atual();
    if (!p)
        return {};
    TFrmNovoModuloNFE& m = Modulo();
    m.bXMLCancelamento = bCancelamento();
    m.bXMLCartaCorrecao = !bCancelamento();
    // The sequence the event went with: a cancellation's is always 1.
    m.iNumSeqEvento = bCancelamento() ? 1 : p->iNumSeq;
    m.XMLEvento.clear();
    QString r;
    try {
        r = m.ConsultaNFE(p->sChave, iCodDanfe);
    } catch (const std::exception& e) {
        bFalhou = true;
        m_msg.Erro(QString::fromUtf8(e.what()));
        return {};
    }
    if (r.trimmed() != DesfechoNFe::kOK)
        return {};
    return m.XMLEvento;
}

void TEventosNFe::guardaXML(int iCod, const QString& sXml)
{
    // The bytes the authority returned, as they were signed and registered.
    confirmaEventosNFe(m_principal.DBAUTO(),
                       QStringLiteral("UPDATE %1 SET CM_XML_PROC = ? WHERE %2 = ?").arg(textos().sTabela, textos().sChave),
                       {bytesEventosNFe(sXml), iCod});
}

QString TEventosNFe::xmlGuardado(int iCod, bool& bNulo)
{
    const QVariant v = Sql::Primeiro(m_principal.DBAUTO(),
                                     QStringLiteral("SELECT CM_XML_PROC FROM %1 WHERE %2 = ?").arg(textos().sTabela, textos().sChave),
                                     {iCod});
    bNulo = v.isNull();
    return QString::fromUtf8(v.toByteArray());
}

void TEventosNFe::registraEnvio(const TPedidoEventoNFe& p, const QString& sMemo, const QString& sRetorno,
                                const QString& sXmlRegistro)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork uow(db);
    ExecutaComando(db,
                   QStringLiteral("UPDATE %1 SET CM_XML_ENV = ?, CM_XML_RET = ?, CM_STA_TUS = 'EV', CM_DAT_HOR_EVT = NULL "
                                  "WHERE %2 = ? AND CM_STA_TUS = 'PR'")
                       .arg(textos().sTabela, textos().sChave),
                   {bytesEventosNFe(sMemo), bytesEventosNFe(sRetorno), p.iCod});
    if (bCancelamento()) {
        // The registration's protocol and time as the authority wrote them (local time of its state).
        const QString registro = registroEventosNFe(sXmlRegistro);
        const QString sProt = elementoEventosNFe(registro, QStringLiteral("nProt"));
        const QString sQuando = elementoEventosNFe(registro, QStringLiteral("dhRegEvento"));
        const QDateTime quando = zvAuxiliar::HoraFiscalEscrita(RelogioFiscal::UFEmpresa(db), sQuando);
        const QDate data = quando.date();
        const QTime hora = quando.time();
        ExecutaComando(db,
                       QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_PRT_CANC = ?, CM_DAT_PRT_CANC = ?, CM_HOR_PRT_CANC = ? "
                                      "WHERE CM_COD_DANFE = ?"),
                       {sProt == QLatin1String("N/A") ? QString() : sProt,
                        data.isValid() ? QVariant(data) : QVariant(QMetaType::fromType<QDate>()),
                        hora.isValid() ? QVariant(hora) : QVariant(QMetaType::fromType<QTime>()), iCodDanfe});
        TLoteNFe(m_principal).Cancela(iCodDanfe);
    }
    uow.Confirma();
}

bool TEventosNFe::Envia()
{
    const TTextos& t = textos();
    TFrmNovoModuloNFE& m = Modulo();
    m.bDuplicidade = false;
    const TPedidoEventoNFe* atual = Atual();
    if (m_bAlterado || (atual && atual->iCod == 0)) {
        m_msg.Aviso(t.sSalveAntes, kAviso);
        return false;
    }
    if (!atual)
        return false;
    if (atual->sStatus == kEvEventosNFe || atual->sStatus == kVaEventosNFe) {
        m_msg.Aviso(t.sJaEnviado, kAviso);
        return false;
    }
    if (!m_msg.Pergunta(t.sDesejaEnviar, kPergunta))
        return false;
    const TPedidoEventoNFe p = *atual;
    QSqlDatabase db = m_principal.DBAUTO();

    // A send whose answer never came: the authority may have registered it.
    const bool bPendente =
        !Sql::Primeiro(db, QStringLiteral("SELECT CM_DAT_HOR_EVT FROM %1 WHERE %2 = ?").arg(t.sTabela, t.sChave), {p.iCod})
             .toString()
             .trimmed()
             .isEmpty();
    if (bPendente) {
        bool bFalhou = false;
        const QString xml = consultaEvento(bFalhou);
        if (bFalhou) {
            recarrega(p.iCod);
            return false;
        }
        if (!xml.isEmpty()) {
            m_msg.Aviso(t.sSucesso, kAviso);
            registraEnvio(p, {}, {}, xml);
            guardaXML(p.iCod, xml);
            recarrega(p.iCod);
            return true;
        }
    }
    if (confirmaEventosNFe(db, QStringLiteral("UPDATE %1 SET CM_DAT_HOR_EVT = ? WHERE %2 = ? AND CM_STA_TUS = 'PR'").arg(t.sTabela, t.sChave),
                           {QDateTime::currentDateTime().toString(Qt::ISODate), p.iCod})
        < 1) {
        // Another station has sent it meanwhile.
        recarrega(p.iCod);
        m_msg.Aviso(t.sJaEnviado, kAviso);
        return false;
    }

    QString sMemo;
    bool ok = false;
    try {
        // The batch number from the documents' own generator: a cancellation and a letter (each
        // numbered by its table) never go out under one number, nor under a document's.
        const qint64 iLote = m_principal.Generator(QStringLiteral("GEN_ID_LOTE_DANFE"));
        if (iLote <= 0)
            throw TErroBanco(t.sFalha);
        const QString sLote = QString::number(iLote);
        ok = bCancelamento() ? m.CancelarNFe(sLote, p.sChave, p.sProtocolo, p.sTexto, sMemo)
                             : m.CartaDeCorrecao(sLote, p.sChave, QString::number(p.iNumSeq), p.sTexto, sMemo);
    } catch (const std::exception& e) {
        // No answer: the request stays prepared, its send time kept for the next attempt's consult.
        m_msg.Erro(QString::fromUtf8(e.what()));
        recarrega(p.iCod);
        return false;
    }

    if (ok) {
        m_msg.Aviso(t.sSucesso, kAviso);
        registraEnvio(p, sMemo, m.sRetEvento, m.sRetEvento);
        // The registered event's XML is fetched at once; the user hears of it only when it did
        // not come (it is fetched again when the event is printed, saved or mailed).
        bool bFalhou = false;
        const QString xml = consultaEvento(bFalhou);
        if (!xml.isEmpty())
            guardaXML(p.iCod, xml);
        else
            m_msg.Aviso(t.sSemXml, kAviso);
        recarrega(p.iCod);
        return true;
    }

    // A refusal is an answer: the next send needs no consult.
    const bool bDuplicidade = m.bDuplicidade;
    confirmaEventosNFe(db, QStringLiteral("UPDATE %1 SET CM_DAT_HOR_EVT = NULL WHERE %2 = ?").arg(t.sTabela, t.sChave), {p.iCod});
    if (bDuplicidade) {
        if (bCancelamento()) {
            // The authority has this document's cancellation: recorded as it registered it.
            bool bFalhou = false;
            const QString xml = consultaEvento(bFalhou);
            if (!xml.isEmpty()) {
                TPedidoEventoNFe semEnvio = p;
                semEnvio.iCod = -1; // the request itself is marked below, when the user says so
                registraEnvio(semEnvio, {}, {}, xml);
                guardaXML(p.iCod, xml);
            }
        }
        m.bDuplicidade = true;
        if (m_msg.Pergunta(t.sDuplicidade, kPergunta)) {
            confirmaEventosNFe(db,
                               QStringLiteral("UPDATE %1 SET CM_STA_TUS = 'EV' WHERE %2 = ? AND CM_STA_TUS = 'PR'").arg(t.sTabela, t.sChave),
                               {p.iCod});
            m_msg.Aviso(t.sMarcado, kAviso);
        }
    } else {
        m_msg.Aviso(t.sFalha, kAviso);
    }
    recarrega(p.iCod);
    return false;
}

bool TEventosNFe::TemXML()
{
    sXML.clear();
    const TPedidoEventoNFe* p = Atual();
    if (!p || p->iCod == 0)
        return false;
    bool bNulo = false;
    const QString xml = xmlGuardado(p->iCod, bNulo);
    const bool bVazio = !bNulo && (xml.trimmed().isEmpty() || xml.contains(QLatin1String("<evento versao=\"1.00\"></evento>")));
    if (!bNulo && !bVazio) {
        sXML = xml;
        return true;
    }
    m_msg.Aviso(textos().sSemXml, kAviso);
    bool bFalhou = false;
    const QString novo = consultaEvento(bFalhou);
    if (novo.trimmed().isEmpty()) {
        if (bVazio || !bCancelamento())
            m_msg.Aviso(s("Não foi possível obter o XML. Tente novamente, caso o problema persista, entre em contato com a ZAVOR."),
                        kAviso);
        return false;
    }
    guardaXML(p->iCod, novo);
    m_msg.Aviso(bNulo || bCancelamento() ? s("O XML foi obtido com sucesso. Tenta salvar novamente.")
                                         : s("O XML foi obtido com sucesso. Tenta novamente."),
                kAviso);
    return false;
}

bool TEventosNFe::substitui(const QString& sCaminho)
{
    if (!QFile::exists(sCaminho))
        return true;
    if (!m_msg.Pergunta(s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?"), kPergunta))
        return false;
    return QFile::remove(sCaminho);
}

bool TEventosNFe::GravaXML(const QString& sCaminho)
{
    if (sCaminho.trimmed().isEmpty() || !substitui(sCaminho))
        return false;
    if (!gravaArquivoEventosNFe(sCaminho, sXML)) {
        m_msg.Informacao(s("Não foi possível gerar o XML."), kInformacao);
        return false;
    }
    m_msg.Aviso(s("Arquivo gerado com sucesso"), kAviso);
    return true;
}

void TEventosNFe::Imprime()
{
    TFrmDMCCe dm(m_principal);
    dm.iCodDanfe = iCodDanfe;
    dm.sXML = sXML;
    dm.Imprimir();
}

bool TEventosNFe::GeraPDF(const QString& sCaminho)
{
    if (sCaminho.trimmed().isEmpty() || !substitui(sCaminho))
        return false;
    const bool ok = geraPdfEventosNFe(m_principal, iCodDanfe, sXML, sCaminho);
    m_msg.Informacao(ok ? s("O arquivo foi gerado com sucesso.") : s("Não foi possível gerar o PDF."), kInformacao);
    return ok;
}

bool TEventosNFe::EnviaPorEmail(QWidget* pai)
{
    // This process's own scratch files: two stations never mail each other's letter.
    TFrmNovoModuloNFE& m = Modulo();
    const QString sXmlArq = m.ArquivoTemporario(QStringLiteral("CartaCorrecao.xml"));
    const QString sPdfArq = m.ArquivoTemporario(QStringLiteral("CartaCorrecao.pdf"));
    QFile::remove(sXmlArq);
    QFile::remove(sPdfArq);
    gravaArquivoEventosNFe(sXmlArq, sXML);
    const bool bPdf = geraPdfEventosNFe(m_principal, iCodDanfe, sXML, sPdfArq);
    if (!QFile::exists(sXmlArq)) {
        QFile::remove(sPdfArq);
        m_msg.Informacao(s("Não foi possível gerar o XML."), kInformacao);
        return false;
    }
    QStringList anexos{sXmlArq};
    if (bPdf)
        anexos << sPdfArq;
    const std::unique_ptr<QDialog> janela =
        Janelas::CriaModal(QStringLiteral("TFrmEnviodeEmail"), m_principal, pai, {{"tipoEmail", QStringLiteral("tpCCe")}, {"iCodCli", -1}});
    bool bEnviado = false;
    if (janela) {
        for (const QString& sAnexo : std::as_const(anexos))
            QMetaObject::invokeMethod(janela.get(), "AddAnexo", Q_ARG(QString, sAnexo), Q_ARG(bool, true));
        bEnviado = janela->exec() == QDialog::Accepted;
    }
    QFile::remove(sXmlArq);
    QFile::remove(sPdfArq);
    return bEnviado;
}

namespace {

const TEventosNFe::TTextos& textosCancelamentoEventosNFe()
{
    static const TEventosNFe::TTextos t{
        QStringLiteral("TAB_CANC_NFE"),
        QStringLiteral("CM_COD_CANC_NFE"),
        QStringLiteral("CM_JUS_TIF"),
        s("Preparado"),
        s("Enviado - OK"),
        s("Existe um cancelamento preparado. Altere/Envie esse cancelamento antes de criar um novo cancelamento"),
        s("Gerar um novo cancelamento com base no selecionado?"),
        s("Necesssário informar um texto de justificativa."),
        s("A justificativa de ter no mínimo 15 caracteres."),
        s("Não foi possível cadastrar o cancelamento. Tente novamente."),
        s("Salve as alterações no cancelamento antes de enviar."),
        s("Esse cancelamento já foi enviado. Nesse caso clique em: \"NOVO\"\rVocê pode criar um novo cancelamento com base no "
          "cancelamento selecionado."),
        s("Deseja enviar esse cancelamento agora?"),
        s("O cancelamento foi enviado com sucesso."),
        s("Sem o XML desse cancelamento. O sistema tentará obter o xml."),
        s("Duplicidade do cancelamento. Deseja marcar atual como enviado?(Necessário clicar em novo e reenviar o cancelamento "
          "com novo numero sequencial)"),
        s("Cancelamento marcado como enviado. Envie um novo cancelamento por garantia."),
        s("Falha no envio do cancelamento."),
        s("Deseja salvar alterações no cancelamento?"),
        255,
        s("A justificativa deve ter no máximo 255 caracteres."),
    };
    return t;
}

const TEventosNFe::TTextos& textosCartaEventosNFe()
{
    static const TEventosNFe::TTextos t{
        QStringLiteral("TAB_CAD_CCE"),
        QStringLiteral("CM_COD_CCE"),
        QStringLiteral("CM_COR_CAO"),
        s("CC-e preparada"),
        s("CC-e enviada - OK"),
        s("Existe uma CC-e preparada. Altere/Envie essa CC-e antes de criar uma nova CC-e"),
        s("Gerar uma nova carta de correção com base na selecionada?"),
        s("Necesssário informar um texto de correção."),
        s("A justificativa deve ter no mínimo 15 caracteres."),
        s("Não foi possível cadastrar a carta de correção. Tente novamente."),
        s("Salve as alterações na carta de correção antes de enviar a CC-e."),
        s("Essa carta de correção já foi enviada. Nesse caso clique em: \"NOVO\"\rVocê pode criar uma nova CC-e com base na "
          "CC-e selecionada."),
        s("Deseja enviar essa carta de correção agora?"),
        s("A CC-e foi enviada com sucesso."),
        s("Sem o XML dessa carta de correção. O sistema tentará obter o xml."),
        s("Duplicidade da carta de correção. Deseja marcar atual como enviada?(Necessário clicar em novo e reenviar a CC-e "
          "com novo numero sequencial)"),
        s("CC-e marcada como enviada. Envie uma nova CC-e por garantia."),
        s("Falha no envio da CC-e."),
        s("Deseja salvar alterações na carta de correção?"),
        1000,
        s("A correção deve ter no máximo 1000 caracteres."),
    };
    return t;
}

} // namespace

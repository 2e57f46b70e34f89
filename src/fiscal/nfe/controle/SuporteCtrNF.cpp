// The control lists' XML files and support actions. The XML files are the emission module's; here
// the source text is chosen, checked and named. A file "com protocolo" is only ever made from a
// protocol the authority really gave this document, so no invented nfeProc reaches a customer, an
// accountant or the database. Every support action is behind the list's support gate and logged
// under "NFE/NFSE"; each one that writes does so in one unit of work.
#include "fiscal/nfe/controle/SuporteCtrNF.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/controle/ListaCtrNF.h"
#include "fiscal/nfe/emissao/LoteNFe.h"
#include "dfe/core/ChaveAcesso.h"
#include "fiscal/nfe/emissao/DesfechoNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/emissao/XmlGuardadoNFe.h"
#include "fiscal/nfe/preparacao/FerramentasNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>

#include <exception>
#include <functional>

namespace {

const QString kNenhumaSuporteCtrNF = QStringLiteral("Nenhuma NF-e selecionada.");

// The document as the support actions read it: the header's columns and its batch status.
struct TDocSuporteCtrNF {
    bool bExiste = false;
    int iCod = 0;
    double dNumero = 0;
    QString sChave, sModelo;
    QDate dEmissao;
    int iTipEmi = 0;
    bool bXmlEntrg = false, bXmlScan = false;
    QByteArray xml; // the document XML by the emission type
    TCentavos total;
    bool bLote = false;
    QString sStatus;
};

TDocSuporteCtrNF leDocSuporteCtrNF(const QSqlDatabase& db, int iCod)
{
    TDocSuporteCtrNF d;
    d.iCod = iCod;
    if (iCod <= 0)
        return d;
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT CM_NUM_NF, CM_CHA_VE_NFE, CM_MOD_ELO, CM_DAT_EMI, CM_TIP_EMI, CM_XML_ENTRG, CM_XML_SCAN, "
                                  "CM_XML_DPEC, CM_TOT_NF FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                {iCod});
    if (!q.next())
        return d;
    d.bExiste = true;
    d.dNumero = q.value(0).isNull() ? 0 : q.value(0).toDouble();
    d.sChave = q.value(1).toString().trimmed();
    d.sModelo = q.value(2).toString().trimmed();
    d.dEmissao = q.value(3).toDate();
    d.iTipEmi = q.value(4).toInt();
    d.bXmlEntrg = !q.value(5).isNull() && !q.value(5).toByteArray().isEmpty();
    d.bXmlScan = !q.value(6).isNull() && !q.value(6).toByteArray().isEmpty();
    d.xml = q.value(XmlGuardadoNFe::Coluna(d.iTipEmi)).toByteArray();
    d.total = TCentavos::DeColuna(q.value(8));
    QSqlQuery lote = Sql::Consulta(db, s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ? ORDER BY CM_COD_LOTE"), {iCod});
    if (lote.next()) {
        d.bLote = true;
        d.sStatus = lote.value(0).toString().trimmed();
    }
    return d;
}

// Whether the stored XML is there: SCAN's own column for type 3, CM_XML_ENTRG for every other
// type (DPEC's too, although its text is CM_XML_DPEC), and the text the rule takes not empty.
bool temXmlSuporteCtrNF(const TDocSuporteCtrNF& d)
{
    return (d.iTipEmi == 3 ? d.bXmlScan : d.bXmlEntrg) && !d.xml.isEmpty();
}

QString numeroSuporteCtrNF(double dNumero)
{
    return Texto::FormatFloat(s("#.##"), dNumero);
}

// A value read by DevolveValorNode, trimmed; empty when the element is not there.
QString valorSuporteCtrNF(const QString& sNode, const QString& sXml)
{
    const QString v = TSuporteCtrNF::DevolveValorNode(sNode, sXml);
    return v == QLatin1String("N/A") ? QString() : v.trimmed();
}

// The document's key: its infNFe Id, else the header's.
QString chaveDocSuporteCtrNF(const TDocSuporteCtrNF& d, const QString& sXml)
{
    const QString sChave = XmlGuardadoNFe::ChaveDoXml(sXml);
    return sChave.isEmpty() ? zvAuxiliar::CaracteresDaChave(d.sChave) : sChave;
}

// The stored XML as the nfeProc is made from it, when the document has a protocol of its own:
// the stored nfeProc as it is when its protNFe carries a number and this document's key; else
// the NFe element alone when the first recorded protocol (the one the module joins) is of this
// document. Empty when the document has no real protocol: then no nfeProc is made.
QString xmlComProtocoloSuporteCtrNF(const QSqlDatabase& db, const TDocSuporteCtrNF& d)
{
    QString sXml = QString::fromUtf8(d.xml);
    const QString sChave = chaveDocSuporteCtrNF(d, sXml);
    if (sChave.isEmpty())
        return {};
    const QString prot = XmlGuardadoNFe::Elemento(sXml, s("protNFe"));
    if (!prot.isEmpty() && !valorSuporteCtrNF(s("nProt"), prot).isEmpty()
        && zvAuxiliar::CaracteresDaChave(valorSuporteCtrNF(s("chNFe"), prot)) == sChave)
        return sXml;
    if (sXml.contains(s("<protNFe")) || sXml.contains(s("<infProt"))) {
        // A wrapping that is not this document's own: only the signed document is kept from it.
        sXml = XmlGuardadoNFe::Elemento(sXml, s("NFe"));
        if (sXml.isEmpty())
            return {};
    }
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT CM_NUM_PRT, CM_CHA_VE_NFE FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = ? "
                                  "ORDER BY CM_COD_PRT_AUT"),
                                {d.iCod});
    if (!q.next() || q.value(0).toString().trimmed().isEmpty())
        return {};
    const QString sChaveProt = zvAuxiliar::CaracteresDaChave(q.value(1).toString());
    if (!sChaveProt.isEmpty() && sChaveProt != sChave)
        return {};
    return sXml;
}

// The module the list loaded, or one loaded now; null when none could be (the load told why).
TFrmNovoModuloNFE* moduloSuporteCtrNF(IListaCtrNF& lista)
{
    if (!lista.Modulo())
        lista.CarregaModuloNFE();
    return lista.Modulo();
}

// An action run so that a failure nobody foresaw (the database, the engine) is told and ends it.
void protegeSuporteCtrNF(IListaCtrNF& lista, const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const std::exception& e) {
        lista.Mensagens().Erro(QString::fromUtf8(e.what()));
    }
}

// A plain message, under the program's name.
void mensagemSuporteCtrNF(IListaCtrNF& lista, const QString& sTexto)
{
    lista.Mensagens().Informacao(sTexto, QCoreApplication::applicationName());
}

} // namespace

// ---- A: the current document's XML to a file ----

namespace {

void salvaXmlSuporteCtrNF(IListaCtrNF& lista, bool bComProtocolo)
{
    IMensagens& msg = lista.Mensagens();
    const int iCod = lista.CodDanfeAtual();
    if (iCod <= 0) {
        msg.Informacao(kNenhumaSuporteCtrNF, kInformacao);
        return;
    }
    const QSqlDatabase db = lista.Principal().DBAUTO();
    const TDocSuporteCtrNF d = leDocSuporteCtrNF(db, iCod);
    const QString kNaoEncontrado = s("Arquivo XML não encontrado.");
    QString sXml;
    if (bComProtocolo) {
        if (!temXmlSuporteCtrNF(d)) {
            msg.Informacao(kNaoEncontrado, kInformacao);
            return;
        }
        sXml = xmlComProtocoloSuporteCtrNF(db, d);
        if (sXml.isEmpty()) {
            msg.Informacao(s("Essa NF-e não possui protocolo de autorização: o XML com protocolo não foi gerado."), kInformacao);
            return;
        }
    }
    TPedidoArquivoCtrNF pedido;
    pedido.sObjeto = s("SaveXML");
    pedido.sTitulo = s("Selecione onde salvar o arquivo");
    pedido.sFiltro = s("Arquivo da NF-e (*.xml)");
    pedido.sExtensao = s("xml");
    pedido.sNome = s("NFE") + QStringLiteral("%1").arg(static_cast<qint64>(d.dNumero), 9, 10, QLatin1Char('0'));
    const QString sArquivo = lista.PedeArquivoSalvar(pedido);
    if (sArquivo.isEmpty())
        return;
    if (!bComProtocolo) {
        if (!temXmlSuporteCtrNF(d)) {
            msg.Informacao(kNaoEncontrado, kInformacao);
            return;
        }
        sXml = QString::fromUtf8(d.xml);
    }
    TFrmNovoModuloNFE* modulo = moduloSuporteCtrNF(lista);
    if (!modulo)
        return;
    QFile::remove(sArquivo);
    const bool ok = bComProtocolo ? modulo->GeraXmlComProtocolo(sArquivo, sXml, iCod) : modulo->GeraXmlSemProtocolo(sArquivo, sXml, iCod);
    msg.Informacao(ok ? s("Arquivo gerado com sucesso.") : s("Não foi possível gerar o XML."), kInformacao);
}

} // namespace

void TSuporteCtrNF::Semprotocolodeautorizao1Click()
{
    protegeSuporteCtrNF(m_lista, [this] { salvaXmlSuporteCtrNF(m_lista, false); });
}

void TSuporteCtrNF::Comprotocolodeautorizao1Click()
{
    protegeSuporteCtrNF(m_lista, [this] { salvaXmlSuporteCtrNF(m_lista, true); });
}

// ---- B: every listed document's XML into a folder ----

namespace {

void relacaoXmlSuporteCtrNF(IListaCtrNF& lista, bool bComProtocolo)
{
    IMensagens& msg = lista.Mensagens();
    if (!msg.Pergunta(s("Essa opção gera a relação de arquivos XML referente as NF-e \"autorizadas\" selecionadas na grade.\r"
                        "Deseja gerar o arquivo?"),
                      kPergunta))
        return;
    const QString sPasta = lista.PedePasta(s("Selecione o diretório onde criar os arquivos"));
    if (sPasta.isEmpty())
        return;
    TFrmNovoModuloNFE* modulo = moduloSuporteCtrNF(lista);
    if (!modulo)
        return;
    const QSqlDatabase db = lista.Principal().DBAUTO();
    int iGerados = 0, iNaoGerados = 0, iSemChave = 0;
    QSet<QString> nomes;
    {
        msg.Aguarde(s("Gerando arquivos (XML)"));
        const auto fim = qScopeGuard([&msg] { msg.FimAguarde(); });
        for (const int iCod : lista.CodigosListados()) {
            const TDocSuporteCtrNF d = leDocSuporteCtrNF(db, iCod);
            if (!d.bExiste || !d.bLote || d.sStatus == Codigo(TStatusLoteNFe::Preparada) || d.xml.isEmpty()) {
                ++iNaoGerados;
                continue;
            }
            const QString sComProtocolo = xmlComProtocoloSuporteCtrNF(db, d);
            const QString sXml = bComProtocolo ? sComProtocolo : QString::fromUtf8(d.xml);
            if (sXml.isEmpty()) {
                ++iNaoGerados;
                continue;
            }
            // Named by the key the engine reads from the loaded document; one that cannot be
            // loaded (a document without its protocol is never loaded) by the key of its XML,
            // and one without a key by a number of this run.
            QString sNome;
            try {
                if (!sComProtocolo.isEmpty() && modulo->CarregaXML(iCod))
                    sNome = modulo->LerDadoXMLcarregado(s("chave"));
            } catch (const std::exception&) {
                sNome.clear();
            }
            if (sNome.size() != 44)
                sNome = XmlGuardadoNFe::ChaveDoXml(sXml);
            while (sNome.isEmpty() || nomes.contains(sNome))
                sNome = s("SemChave[") + QString::number(++iSemChave) + QLatin1Char(']');
            nomes.insert(sNome);
            const QString sArquivo = QDir(sPasta).filePath(sNome + s(".XML"));
            QFile::remove(sArquivo);
            bool ok = false;
            try {
                ok = bComProtocolo ? modulo->GeraXmlComProtocolo(sArquivo, sXml, iCod) : modulo->GeraXmlSemProtocolo(sArquivo, sXml, iCod);
            } catch (const std::exception&) {
                ok = false; // counted; the run goes on with the next document
            }
            if (ok)
                ++iGerados;
            else
                ++iNaoGerados;
        }
    }
    QCoreApplication::processEvents();
    msg.Informacao(iGerados == 0 ? s("Nenhum arquivo gerado.") : s("Foram gerados ") + QString::number(iGerados) + s(" arquivos."),
                   kInformacao);
    if (iNaoGerados > 0)
        msg.Informacao(s("NÃO foram gerados ") + QString::number(iNaoGerados) + s(" das NF-e selecionadas."), kInformacao);
}

} // namespace

void TSuporteCtrNF::ComXML1Click()
{
    protegeSuporteCtrNF(m_lista, [this] { relacaoXmlSuporteCtrNF(m_lista, false); });
}

void TSuporteCtrNF::RelaodeXMLcomprotocolodeautorizao1Click()
{
    protegeSuporteCtrNF(m_lista, [this] { relacaoXmlSuporteCtrNF(m_lista, true); });
}

// ---- C: the stored XML replaced from a file, its protocol recorded ----

namespace {

// The file's document: its key (the infNFe Id, and the protocol's when there is one, which must
// be the same), model and number.
bool arquivoDoDocumentoSuporteCtrNF(const TDocSuporteCtrNF& d, const QString& sTexto)
{
    const QString nfe = XmlGuardadoNFe::Elemento(sTexto, s("NFe"));
    const QString sChave = XmlGuardadoNFe::ChaveDoXml(nfe);
    if (nfe.isEmpty() || sChave.isEmpty())
        return false;
    const QString prot = XmlGuardadoNFe::Elemento(sTexto, s("protNFe"));
    if (!prot.isEmpty() && zvAuxiliar::CaracteresDaChave(valorSuporteCtrNF(s("chNFe"), prot)) != sChave)
        return false;
    const QString sChaveDoc = zvAuxiliar::CaracteresDaChave(d.sChave);
    if (!sChaveDoc.isEmpty() && sChaveDoc != sChave)
        return false;
    const QString ide = XmlGuardadoNFe::Elemento(nfe, s("ide"));
    bool bNumero = false;
    const qint64 iNumero = valorSuporteCtrNF(s("nNF"), ide).toLongLong(&bNumero);
    return valorSuporteCtrNF(s("mod"), ide) == d.sModelo && bNumero && iNumero == static_cast<qint64>(d.dNumero);
}

// vNF of the file's totals: "1234.56" as cents; false when it is not such a number.
bool totalDoArquivoSuporteCtrNF(const QString& sTexto, TCentavos& total)
{
    const qsizetype de = sTexto.indexOf(s("<total><ICMSTot"));
    // ICMSTot alone: the reform's IBSCBSTot and vNFTot follow it inside total.
    const qsizetype ate = de < 0 ? -1 : sTexto.indexOf(s("</ICMSTot>"), de);
    const QString sTotais = de < 0 || ate < 0 ? QString() : sTexto.mid(de, ate + 10 - de);
    static const QRegularExpression numero(s("^[0-9]{1,15}([.,][0-9]{1,2})?$"));
    const QString v = valorSuporteCtrNF(s("vNF"), sTotais);
    if (!numero.match(v).hasMatch())
        return false;
    total = TCentavos::DeColuna(QVariant(QString(v).replace(QLatin1Char(','), QLatin1Char('.'))));
    return true;
}

// The protocol of the file: its protNFe element when it is an authorisation (the status codes'
// one table) with its number; false otherwise.
bool protocoloDoArquivoSuporteCtrNF(const QString& sTexto, TProtocoloAutorizacao& p)
{
    const QString prot = XmlGuardadoNFe::Elemento(sTexto, s("protNFe"));
    if (prot.isEmpty() || !DesfechoNFe::Autoriza(valorSuporteCtrNF(s("cStat"), prot).toInt())
        || valorSuporteCtrNF(s("nProt"), prot).isEmpty())
        return false;
    p.nProt = valorSuporteCtrNF(s("nProt"), prot);
    p.tpAmb = valorSuporteCtrNF(s("tpAmb"), prot);
    p.verAplic = valorSuporteCtrNF(s("verAplic"), prot);
    p.chNFe = zvAuxiliar::CaracteresDaChave(valorSuporteCtrNF(s("chNFe"), prot));
    p.digVal = valorSuporteCtrNF(s("digVal"), prot);
    p.cStat = valorSuporteCtrNF(s("cStat"), prot).toInt();
    p.xMotivo = valorSuporteCtrNF(s("xMotivo"), prot);
    p.alertas = AlertasProtocoloNFe(prot.toUtf8());
    p.dhRecbto = QDateTime::fromString(valorSuporteCtrNF(s("dhRecbto"), prot), Qt::ISODate);
    return true;
}

void alteraXmlSuporteCtrNF(IListaCtrNF& lista)
{
    IMensagens& msg = lista.Mensagens();
    const int iCod = lista.CodDanfeAtual();
    if (iCod <= 0) {
        msg.Informacao(kNenhumaSuporteCtrNF, kInformacao);
        return;
    }
    if (!lista.PedeSenha())
        return;
    msg.Aviso(s("Selecione o arquivo da XML da NF-e correspondente.\rA ZAVOR não se responsabiliza caso você selecione o arquivo "
                "incorreto.\rou XML de uma NF-e não autorizada."),
              kAviso);
    TPedidoArquivoCtrNF pedido;
    pedido.sObjeto = s("OpenDlgXML");
    pedido.sTitulo = s("Selecione o XML da NFE");
    pedido.sFiltro = s("XML (*.xml)");
    pedido.sExtensao = s("xml");
    const QString sArquivo = lista.PedeArquivoAbrir(pedido);
    if (sArquivo.trimmed().isEmpty())
        return;
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        msg.Aviso(s("Não foi possível ler o arquivo %1.").arg(QDir::toNativeSeparators(sArquivo)), kAviso);
        return;
    }
    const QByteArray bytes = f.readAll();
    const QString sTexto = QString::fromUtf8(bytes);

    const QSqlDatabase db = lista.Principal().DBAUTO();
    const TDocSuporteCtrNF d = leDocSuporteCtrNF(db, iCod);
    if (!d.bExiste)
        return;
    if (!arquivoDoDocumentoSuporteCtrNF(d, sTexto)) {
        msg.Aviso(s("O XML selecionado não é dessa NF-e: a chave, o modelo e o número do arquivo precisam ser os dela. Nada foi "
                    "alterado."),
                  kAviso);
        return;
    }
    // The total from the file when the document has none (the NF-e list only).
    bool bTotal = false;
    TCentavos total;
    if (!lista.bNFCe() && !d.total.Positivo()) {
        if (!totalDoArquivoSuporteCtrNF(sTexto, total)) {
            msg.Aviso(s("Não foi possível ler o valor total (vNF) do XML selecionado. Nada foi alterado."), kAviso);
            return;
        }
        bTotal = true;
    }
    TProtocoloAutorizacao p;
    const bool bProtocolo = protocoloDoArquivoSuporteCtrNF(sTexto, p);
    TFrmNovoModuloNFE* modulo = bProtocolo ? moduloSuporteCtrNF(lista) : nullptr;
    if (bProtocolo && !modulo)
        return;

    // The XML, the protocol and the status together, or none of them.
    {
        TUnitOfWork uow(db);
        ExecutaComando(db, s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = ?"), {bytes, iCod});
        if (bTotal)
            ExecutaComando(db, s("UPDATE TAB_CAB_DANFE SET CM_TOT_NF = ? WHERE CM_COD_DANFE = ?"), {total.ParaColuna(), iCod});
        if (bProtocolo) {
            modulo->GravaAutorizacao(iCod, p);
            // Authorised unless it is so already, or cancelled since: a cancellation is kept.
            TLoteNFe(lista.Principal()).Passa(TTransicaoLoteNFe::AutorizacaoPeloXml, iCod);
        }
        uow.Confirma();
    }
    msg.Aviso(s("XML alterado com sucesso."), s("aviso"));
    lista.Principal().RegistraLOGNFE(s("ALTEROU XML"), QString());
    if (!bProtocolo) {
        msg.Aviso(s("O XML selecionado não corresponde a uma NF-e autorizada."), kAviso);
        return;
    }
    msg.Aviso(s("Protocolo importado com sucesso."), s("aviso"));
    lista.Principal().RegistraLOGNFE(s("IMPORTOU PROTOCOLO"), QString());
    lista.Filtra();
}

} // namespace

void TSuporteCtrNF::AlterarXML1Click()
{
    protegeSuporteCtrNF(m_lista, [this] { alteraXmlSuporteCtrNF(m_lista); });
}

// ---- D: the access key ----

namespace {

void alteraChaveSuporteCtrNF(IListaCtrNF& lista)
{
    IMensagens& msg = lista.Mensagens();
    const QSqlDatabase db = lista.Principal().DBAUTO();
    const TDocSuporteCtrNF d = leDocSuporteCtrNF(db, lista.CodDanfeAtual());
    if (!d.bExiste || d.sStatus != Codigo(TStatusLoteNFe::Preparada)) {
        msg.Aviso(s("Só é possível alterar a chave de uma NFC-e preparada."), kAviso);
        return;
    }
    if (!lista.PedeSenha())
        return;
    QString sResposta;
    lista.PedeTexto(s("Nova chave"), s("Nova chave"), sResposta);
    const QString sChave = sResposta.trimmed();
    if (sChave.size() != 44) {
        mensagemSuporteCtrNF(lista, s("A chave deve possuir 44 caracteres sem o prefixo NFE."));
        return;
    }
    // Letters only in the issuer's CNPJ places (7th to 20th), for an alphanumeric CNPJ.
    if (!zvAuxiliar::FormaDaChave(sChave)) {
        mensagemSuporteCtrNF(lista, s("A chave deve possuir apenas números, exceto o CNPJ do emitente (7º ao 20º caracteres), "
                                      "que pode ter letras maiúsculas."));
        return;
    }
    int iDigito = -1;
    if (!zvAuxiliar::CalcularDigitoChave(iDigito, sChave.left(43)) || iDigito != sChave[43].digitValue()) {
        mensagemSuporteCtrNF(lista, s("A chave informada é inválida: o dígito verificador não confere."));
        return;
    }
    {
        TUnitOfWork uow(db);
        // Only while the document is still prepared: one another station sent meanwhile keeps its key.
        const int n = ExecutaComando(db,
                                     s("UPDATE TAB_CAB_DANFE SET CM_CHA_VE_NFE = ? WHERE CM_COD_DANFE = ? AND EXISTS (SELECT 1 "
                                       "FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ? AND TRIM(CM_STA_TUS) = ?)"),
                                     {sChave, d.iCod, d.iCod, Codigo(TStatusLoteNFe::Preparada)});
        if (n != 1) {
            msg.Aviso(s("A NF-e foi alterada em outra estação. Verifique a situação dela."), kAviso);
            return;
        }
        uow.Confirma();
    }
    mensagemSuporteCtrNF(lista, s("Chave alterada."));
    lista.Principal().RegistraLOGNFE(s("MODO ADM"), (lista.bNFCe() ? s("ALTEROU CHAVE DA NFCe DE:") : s("ALTEROU CHAVE DA NFe DE:"))
                                                        + d.sChave + s(" PARA:") + sChave);
    lista.Filtra();
}

} // namespace

void TSuporteCtrNF::AlterarChavedaNota1Click()
{
    protegeSuporteCtrNF(m_lista, [this] { alteraChaveSuporteCtrNF(m_lista); });
}

// ---- E: the number (NF-e list), as the preparation window's "Alterar Nº" ----

void TSuporteCtrNF::AlterarNmero1Click()
{
    if (m_lista.bNFCe())
        return; // the NFC-e list has no number change
    protegeSuporteCtrNF(m_lista, [this] {
        IMensagens& msg = m_lista.Mensagens();
        TDMPrincipal& principal = m_lista.Principal();
        const TDocSuporteCtrNF d = leDocSuporteCtrNF(principal.DBAUTO(), m_lista.CodDanfeAtual());
        if (!d.bExiste || d.sStatus != Codigo(TStatusLoteNFe::Preparada)) {
            msg.Aviso(s("Só é possível alterar o número de uma NF-e preparada."), kAviso);
            return;
        }
        if (!m_lista.PedeSenha())
            return;
        QString sResposta;
        m_lista.PedeTexto(s("Novo número"), s("Novo Número"), sResposta);
        if (sResposta.trimmed().isEmpty()) {
            mensagemSuporteCtrNF(m_lista, s("Necessário informar um número."));
            return;
        }
        qint64 iNumero = 0;
        if (!FerramentasNFe::LeNumeroManual(sResposta, iNumero)) {
            mensagemSuporteCtrNF(m_lista, s("Número incorreto."));
            return;
        }
        TPrepNFe prep(principal);
        if (!prep.Abre(d.iCod) || !FerramentasNFe::AlteraNumero(prep, sResposta))
            return;
        mensagemSuporteCtrNF(m_lista, s("Número alterado."));
        principal.RegistraLOGNFE(s("MODO ADM"), s("ALTEROU NUMERO DE:") + numeroSuporteCtrNF(d.dNumero) + s(" PARA:")
                                                    + QString::number(iNumero));
        m_lista.Filtra();
    });
}

// ---- F: the emission date (NFC-e list) ----

namespace {

// Whether the authority has the document: its batch row past "PR", or a protocol recorded.
bool enviadaSuporteCtrNF(const QSqlDatabase& db, const TDocSuporteCtrNF& d)
{
    return (d.bLote && d.sStatus != Codigo(TStatusLoteNFe::Preparada))
           || Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = ?"), {d.iCod}).toInt() > 0;
}

// The day of the stored XML's dhEmi as written there (the issuer's own clock); invalid without one.
QDate emissaoDoXmlSuporteCtrNF(const TDocSuporteCtrNF& d)
{
    const QString ide = XmlGuardadoNFe::Elemento(QString::fromUtf8(d.xml), s("ide"));
    return QDate::fromString(valorSuporteCtrNF(s("dhEmi"), ide).left(10), Qt::ISODate);
}

} // namespace

void TSuporteCtrNF::Alterardatadeemisso1Click()
{
    if (!m_lista.bNFCe())
        return;
    protegeSuporteCtrNF(m_lista, [this] {
        IMensagens& msg = m_lista.Mensagens();
        TDMPrincipal& principal = m_lista.Principal();
        const TDocSuporteCtrNF d = leDocSuporteCtrNF(principal.DBAUTO(), m_lista.CodDanfeAtual());
        if (!d.bExiste) {
            msg.Aviso(s("Nenhuma NFC-e selecionada para ser alterado."), kAviso);
            return;
        }
        if (!m_lista.PedeSenha())
            return;
        const QSqlDatabase db = principal.DBAUTO();
        const QString sAntiga = d.dEmissao.toString(s("dd/MM/yyyy"));
        QDate data = d.dEmissao.isValid() ? d.dEmissao : principal.DataServidor();
        if (!msg.InformeData(principal, s("DATA DE EMISSÃO DA NFC-e"), data) || !data.isValid())
            return;
        // One the authority has keeps the day it was signed with: the books and the lists follow the
        // list's date, so it may only be put back to the day its XML declares.
        if (enviadaSuporteCtrNF(db, d)) {
            const QDate dXml = emissaoDoXmlSuporteCtrNF(d);
            if (!dXml.isValid()) {
                msg.Aviso(s("Essa NFC-e já foi enviada para a receita e o XML dela não traz a data de emissão: a data não pode ser "
                            "alterada."),
                          kAviso);
                return;
            }
            if (data != dXml) {
                msg.Aviso(s("Essa NFC-e já foi enviada para a receita com a data de emissão %1, a do XML dela: só é possível "
                            "corrigir a data da lista para essa. Nada foi alterado.")
                              .arg(dXml.toString(s("dd/MM/yyyy"))),
                          kAviso);
                return;
            }
        }
        {
            TUnitOfWork uow(db);
            ExecutaComando(db, s("UPDATE TAB_CAB_DANFE SET CM_DAT_EMI = ? WHERE CM_COD_DANFE = ?"), {data, d.iCod});
            uow.Confirma();
        }
        mensagemSuporteCtrNF(m_lista, s("Data alterada."));
        principal.RegistraLOGNFE(s("MODO ADM"), s("ALTEROU DATA DE EMISSÃO DA NFCe DE:") + sAntiga + s(" PARA:")
                                                    + data.toString(s("dd/MM/yyyy")));
        m_lista.Filtra();
    });
}

// ---- G: the document deleted, only when the authority never had it ----

namespace {

void excluiSuporteCtrNF(IListaCtrNF& lista)
{
    if (!lista.PedeSenha())
        return;
    IMensagens& msg = lista.Mensagens();
    TDMPrincipal& principal = lista.Principal();
    const QSqlDatabase db = principal.DBAUTO();
    const bool bNFCe = lista.bNFCe();
    const QString sDoc = bNFCe ? s("NFC-e") : s("NF-e");
    const TDocSuporteCtrNF d = leDocSuporteCtrNF(db, lista.CodDanfeAtual());
    if (!d.bExiste) {
        msg.Aviso(bNFCe ? s("Nenhuma NFC-e selecionada.") : kNenhumaSuporteCtrNF, kAviso);
        return;
    }
    // A document sent, authorised, cancelled or denied is the authority's record: it stays. So
    // does one that holds an authorisation protocol whatever its batch row says.
    if (enviadaSuporteCtrNF(db, d)) {
        msg.Aviso(s("Só é possível excluir uma %1 preparada ou sem lote. Essa %1 já foi enviada para a receita, portanto, não "
                    "poderá ser excluída.")
                      .arg(sDoc),
                  kAviso);
        return;
    }
    if (!msg.Pergunta(s("Deseja excluir essa NF-e?"), kPergunta))
        return;
    {
        TUnitOfWork uow(db);
        // The header held while its rows go: a station sending it waits, or has sent it already.
        ExecutaComando(db, s("UPDATE TAB_CAB_DANFE SET CM_COD_DANFE = CM_COD_DANFE WHERE CM_COD_DANFE = ?"), {d.iCod});
        const int iLotes = ExecutaComando(db, s("DELETE FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ? AND TRIM(CM_STA_TUS) = ?"),
                                          {d.iCod, Codigo(TStatusLoteNFe::Preparada)});
        if ((d.bLote && iLotes < 1)
            || Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {d.iCod}).toInt() > 0
            || Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = ?"), {d.iCod}).toInt() > 0) {
            msg.Aviso(s("A %1 foi alterada em outra estação. Verifique a situação dela antes de excluí-la.").arg(sDoc), kAviso);
            return;
        }
        QStringList tabelas{s("TAB_ITEM_DANFE"), s("TAB_CTR_DANFE"), s("TAB_CAD_VOL"), s("TAB_PGTS_NFE")};
        // Tables of other parts of the system, when this database has them.
        for (const QString& t : {s("TAB_CTR_NFCE"), s("TAB_ADICOES_II"), s("TAB_CANC_NFE"), s("TAB_CAD_CCE")})
            if (principal.TemTabela(t))
                tabelas << t;
        tabelas << s("TAB_CAB_DANFE");
        for (const QString& t : tabelas)
            ExecutaComando(db, s("DELETE FROM %1 WHERE CM_COD_DANFE = ?").arg(t), {d.iCod});
        uow.Confirma();
    }
    msg.Aviso(s("A NF-e foi excluída com sucesso!"), kAviso);
    principal.RegistraLOGNFE(s("MODO ADM"), (bNFCe ? s("EXCLUIU NFCE - Cod:") : s("EXCLUIU NFE - Cod:")) + QString::number(d.iCod)
                                                + s(" Numero:") + numeroSuporteCtrNF(d.dNumero));
    lista.Filtra();
}

} // namespace

void TSuporteCtrNF::ExcluiressaNFe1Click()
{
    protegeSuporteCtrNF(m_lista, [this] { excluiSuporteCtrNF(m_lista); });
}

// ---- H: the orders, sales and returns unlinked (NF-e list) ----

void TSuporteCtrNF::DesvincularOSVenda1Click()
{
    protegeSuporteCtrNF(m_lista, [this] {
        IMensagens& msg = m_lista.Mensagens();
        TDMPrincipal& principal = m_lista.Principal();
        const TDocSuporteCtrNF d = leDocSuporteCtrNF(principal.DBAUTO(), m_lista.CodDanfeAtual());
        if (!d.bExiste) {
            msg.Aviso(kNenhumaSuporteCtrNF, kAviso);
            return;
        }
        if (!m_lista.PedeSenha())
            return;
        if (!msg.Pergunta(s("Deseja desvincular as OSs/Vendas/Devoluções da NF-e selecionada?"), kPergunta))
            return;
        const QSqlDatabase db = principal.DBAUTO();
        {
            TUnitOfWork uow(db);
            // The entry link (CM_COD_NF) stays.
            ExecutaComando(db, s("UPDATE TAB_CTR_DANFE SET CM_COD_OS = -1, CM_COD_VND = -1, CM_COD_DEV = -1 WHERE CM_COD_DANFE = ?"),
                           {d.iCod});
            uow.Confirma();
        }
        principal.RegistraLOGNFE(s("MODO ADM"), s("DESVINCULOU NFE - Cod:") + QString::number(d.iCod) + s(" Numero:")
                                                    + numeroSuporteCtrNF(d.dNumero));
        msg.Aviso(s("NF-e desvinculada com sucesso."), kAviso);
    });
}

// ---- J: the manual's topics ----


// ---- I ----

QString TSuporteCtrNF::DevolveValorNode(const QString& sNode, const QString& sXML)
{
    const qsizetype i = sXML.indexOf(QLatin1Char('<') + sNode + QLatin1Char('>'));
    if (i < 0)
        return QStringLiteral("N/A");
    const qsizetype de = sXML.indexOf(QLatin1Char('>'), i) + 1;
    const qsizetype ate = sXML.indexOf(QLatin1Char('<'), de);
    return sXML.mid(de, ate < 0 ? -1 : ate - de);
}

#include "support/AutoridadeNFe.h"

#include "core/Calendario.h"
#include "dfe/core/Estados.h"
#include "fiscal/nfe/emissao/DesfechoNFe.h"
#include "support/IbsCbsAutoridade.h"
#include "support/PkiFiscal.h"
#include "support/QRCodeNFCeAutoridade.h"
#include "support/RegrasAutoridadeNFe.h"

#include <QDateTime>
#include <QHash>
#include <QSaveFile>

#include <deque>
#include <random>

namespace {

// The 4.00 services of every section of servicos-teste.ini this authority stands for.
const QList<QByteArray> kPrefixosAutoridadeNFe = {"/sp/", "/nfce-sp/", "/svc-an/", "/pr-p/"};

// Whether an event's text is of the layout's TString, as its specific schema (e110110's
// xCorrecao, e110111's xJust) asks: Latin-1 printable characters and spaces, no line break, tab
// or any character past U+00FF, neither starting nor ending with a space.
bool textoDoLeiauteAutoridadeNFe(const QByteArray& elemento)
{
    QString t = QString::fromUtf8(elemento);
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    if (t.isEmpty() || t.front() == QLatin1Char(' ') || t.back() == QLatin1Char(' '))
        return false;
    for (const QChar c : std::as_const(t))
        if (c.unicode() < 0x20 || c.unicode() > 0xFF)
            return false;
    return true;
}

TServidorSoap::Opcoes opcoesAutoridadeNFe()
{
    const TPkiFiscal& pki = PkiFiscal();
    return {pki.servidorPem, pki.servidorChave, pki.caPem};
}

QByteArray envelopeAutoridadeNFe(const QByteArray& conteudo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body><nfeResultMsg "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/servico\">"
           + conteudo + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

QByteArray agoraAutoridadeNFe()
{
    return QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1()
           + "-03:00";
}

QByteArray motivoSincroniaAutoridadeNFe(int cStat);

QByteArray motivoAutoridadeNFe(int cStat)
{
    if (const QByteArray m = motivoSincroniaAutoridadeNFe(cStat); !m.isEmpty())
        return m;
    switch (cStat) {
    case 100: return "Autorizado o uso da NF-e";
    case 120: return "Autorizado o uso da NF-e, com alerta";
    case 150: return "Autorizado o uso da NF-e, autorização fora de prazo";
    case 110: return "Uso Denegado";
    case 301: return "Uso Denegado: Irregularidade fiscal do emitente";
    case 302: return "Uso Denegado: Irregularidade fiscal do destinatário";
    case 303: return "Uso Denegado: Destinatário não habilitado a operar na UF";
    case 204: return "Rejeição: Duplicidade de NF-e";
    case 205: return "Rejeição: NF-e está denegada na base de dados da SEFAZ";
    case 539: return "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso";
    case 217: return "Rejeição: NF-e não consta na base de dados da SEFAZ";
    case 105: return "Lote em processamento";
    case 106: return "Lote não localizado";
    case 101: return "Cancelamento de NF-e homologado";
    case 102: return "Inutilização de número homologado";
    case 128: return "Lote de Evento Processado";
    case 135: return "Evento registrado e vinculado a NF-e";
    case 136: return "Evento registrado, mas não vinculado a NF-e";
    case 155: return "Cancelamento homologado fora de prazo";
    case 206: return "Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ";
    case 225: return "Rejeição: Falha no Schema XML do lote de NFe";
    case 222: return "Rejeição: Protocolo de Autorização de Uso difere do cadastrado";
    case 241: return "Rejeição: Um número da faixa já foi utilizado";
    case 256: return "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ";
    case 494: return "Rejeição: Chave de Acesso inexistente";
    case 563: return "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização";
    case 573: return "Rejeição: Duplicidade de Evento";
    case 493: return "Rejeição: Evento não atende o Schema XML específico";
    case 580: return "Rejeição: O evento exige uma NF-e autorizada";
    case 594: return "Rejeição: O número de sequencia do evento informado é maior que o permitido";
    case 998: return "Rejeição: Serviço de inutilização não disponível para a UF";
    default: return "Rejeição: código " + QByteArray::number(cStat);
    }
}

// The reply a batch asks (indSinc) as the authorities take it since 2025-10-13: a batch of one
// document asking an asynchronous reply is refused (452), the NFC-e's as the NF-e's; 0 when the
// batch may go on.
int recusaSincroniaAutoridadeNFe(const QByteArray& corpo, qsizetype iDocumentos)
{
    return iDocumentos == 1 && TServidorSoap::Elemento(corpo, "indSinc") != "1" ? 452 : 0;
}

QByteArray motivoSincroniaAutoridadeNFe(int cStat)
{
    return cStat == 452 ? QByteArray("Rejeição: Solicitada resposta assíncrona para Lote com somente uma NF-e") : QByteArray();
}

// The namespace a request's nfeDadosMsg is in. A 4.00 service (a SOAP 1.2 service that finds its
// operation by the body's element) knows only its own: the element in another namespace is no
// operation of it, and the server answers with a fault, nothing processed.
QByteArray namespaceDoPedidoAutoridadeNFe(const QByteArray& corpo)
{
    const qsizetype ini = corpo.indexOf("<nfeDadosMsg");
    if (ini < 0)
        return {};
    const qsizetype fimTag = corpo.indexOf('>', ini);
    const QByteArray tag = corpo.mid(ini, fimTag < 0 ? -1 : fimTag - ini);
    const qsizetype ns = tag.indexOf("xmlns=\"");
    if (ns < 0)
        return {};
    const qsizetype de = ns + 7;
    return tag.mid(de, tag.indexOf('"', de) - de);
}

TServidorSoap::Resposta falhaDeOperacaoAutoridadeNFe()
{
    return {500, "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                 "<soap:Body><soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason>"
                 "<soap:Text xml:lang=\"en\">Unable to handle request without a valid action parameter. Please supply a "
                 "valid soap action.</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>"};
}

} // namespace

struct TAutoridadeNFe::Estado {
    explicit Estado(const TServidorSoap::Opcoes& o) : servidor(o) {}

    struct Lote {
        QList<QByteArray> protocolos; // each document's protNFe, in the batch's order
        QList<QByteArray> chaves;     // the keys it carried
        int emProcessamento = 0;      // receipt consults still to answer 105; -1: for ever
    };

    mutable std::mutex trava;
    std::deque<Roteiro> roteiros;
    QList<Nota> recebidas;
    // What stands in its records: authorised or denied documents, by environment and key.
    QHash<QByteArray, Nota> registradas;
    QHash<QByteArray, QByteArray> protocolos; // the protNFe of each registered document
    QHash<QByteArray, Lote> lotes;            // by receipt
    QHash<QByteArray, QByteArray> cscs;       // the taxpayer's CSC by identifier
    QList<RegrasAutoridadeNFe::Beneficio> beneficios; // RegistraBeneficios
    IbsCbsAutoridade::TRegras reforma;       // RegrasIbsCbs
    QHash<QString, int> pedidos;
    qint64 ultimoRecibo = 0, ultimoProtocolo = 0;
    double parteSegura = 0; // SeguraParte
    std::mt19937 sorteio;
    QList<Segurada> seguradas;

    // Whether this request is held (SeguraParte), and whether a held send still decides.
    bool SorteiaSegura() { return parteSegura > 0 && std::uniform_real_distribution<double>(0, 1)(sorteio) < parteSegura; }
    bool SorteiaGuarda() { return std::uniform_int_distribution<int>(0, 1)(sorteio) == 1; }
    std::deque<RoteiroEvento> roteirosEvento;
    std::deque<RoteiroInutilizacao> roteirosInutilizacao;
    QList<Evento> eventos;               // every event received, in order
    QList<Inutilizacao> inutilizacoes;   // every voiding received, in order
    // The registered events of each environment and key, each as its procEventoNFe.
    QHash<QByteArray, QList<QPair<Evento, QByteArray>>> registrados;

    static bool RegistraEvento(int cStat) { return cStat == 135 || cStat == 136 || cStat == 155; }

    // Whether a voided range of that environment, issuer, model and series holds the number.
    bool Inutilizado(int tpAmb, const QByteArray& cnpj, int modelo, int serie, int nNF) const
    {
        for (const Inutilizacao& i : inutilizacoes)
            if (i.cStat == 102 && i.tpAmb == tpAmb && i.cnpj == cnpj && i.modelo == modelo && i.serie == serie
                && nNF >= i.nNFIni && nNF <= i.nNFFin)
                return true;
        return false;
    }

    static QByteArray Registro(int tpAmb, const QByteArray& chave) { return QByteArray::number(tpAmb) + ':' + chave; }

    // The document already standing with this environment, issuer, model, series and number.
    const Nota* DoNumero(const Nota& n) const
    {
        for (const Nota& r : registradas)
            if (r.tpAmb == n.tpAmb && r.modelo == n.modelo && r.serie == n.serie && r.nNF == n.nNF
                && r.chave.mid(6, 14) == n.chave.mid(6, 14))
                return &r;
        return nullptr;
    }

    QByteArray ProtNFe(const Nota& n, int cStat, const QByteArray& nProt, const QByteArray& motivo,
                       const QList<QPair<QByteArray, QByteArray>>& alertas = {}) const
    {
        QByteArray msgs;
        for (const auto& [cMsg, xMsg] : alertas.mid(0, 5))
            msgs += "<cMsg>" + cMsg + "</cMsg><xMsg>" + QString::fromUtf8(xMsg).toHtmlEscaped().toUtf8() + "</xMsg>";
        return "<protNFe versao=\"4.00\"><infProt><tpAmb>" + QByteArray::number(n.tpAmb)
               + "</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + n.chave + "</chNFe><dhRecbto>"
               + agoraAutoridadeNFe() + "</dhRecbto>" + (nProt.isEmpty() ? QByteArray() : "<nProt>" + nProt + "</nProt>")
               + (n.digVal.isEmpty() ? QByteArray() : "<digVal>" + n.digVal + "</digVal>") + "<cStat>"
               + QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo>" + msgs + "</infProt></protNFe>";
    }

    // Decides on one received document as the script says, unless its records forbid it; gives
    // its protocol.
    QByteArray Decide(Nota& n, int cStat, const QByteArray& nRec, const QList<QPair<QByteArray, QByteArray>>& alertas = {})
    {
        const QByteArray reg = Registro(n.tpAmb, n.chave);
        QByteArray motivo;
        if (registradas.contains(reg)) {
            cStat = DesfechoNFe::Autoriza(registradas[reg].cStat) ? 204 : 205;
            motivo = motivoAutoridadeNFe(cStat) + " [nRec:" + nRec + "]";
        } else if (Inutilizado(n.tpAmb, n.chave.mid(6, 14), n.modelo, n.serie, n.nNF)) {
            cStat = 206;
            motivo = motivoAutoridadeNFe(cStat);
        } else if (const Nota* outra = DoNumero(n)) {
            cStat = 539;
            motivo = motivoAutoridadeNFe(cStat) + " [chNFe:" + outra->chave + "][nRec:" + nRec + "]";
        } else if (const QRCodeNFCeAutoridade::Recusa q =
                       n.modelo == 65 ? QRCodeNFCeAutoridade::Confere(n.xml, cscs) : QRCodeNFCeAutoridade::Recusa{};
                   q.cStat != 0) {
            cStat = q.cStat;
            motivo = q.motivo;
        } else if (const RegrasAutoridadeNFe::Recusa regra = RegrasAutoridadeNFe::Confere(n.xml, n.modelo, beneficios);
                   regra.cStat != 0) {
            cStat = regra.cStat;
            motivo = regra.motivo;
        } else if (const IbsCbsAutoridade::Recusa rb = IbsCbsAutoridade::Confere(n.xml, reforma); rb.cStat != 0) {
            cStat = rb.cStat;
            motivo = rb.motivo;
        } else {
            motivo = motivoAutoridadeNFe(cStat);
        }
        n.cStat = cStat;
        const bool registra = DesfechoNFe::Autoriza(cStat) || DesfechoNFe::Denega(cStat);
        if (registra && cStat != 205)
            n.nProt = "13526" + QByteArray::number(++ultimoProtocolo).rightJustified(10, '0');
        // Only an authorisation with alerts names them.
        const QByteArray prot = ProtNFe(n, cStat, n.nProt, motivo, cStat == 120 ? alertas : QList<QPair<QByteArray, QByteArray>>{});
        if (registra && cStat != 205) {
            registradas.insert(reg, n);
            protocolos.insert(reg, prot);
        }
        return prot;
    }

    TServidorSoap::Resposta Autorizacao(const TServidorSoap::Pedido& p)
    {
        std::lock_guard<std::mutex> g(trava);
        ++pedidos[QStringLiteral("autorizacao")];
        Roteiro r = roteiros.empty() ? Roteiro{} : roteiros.front();
        if (!roteiros.empty())
            roteiros.pop_front();
        else if (SorteiaSegura()) {
            r.bSegura = true;
            r.bGuarda = SorteiaGuarda();
        }
        if (r.aoReceber)
            r.aoReceber();

        QList<Nota> notas;
        for (qsizetype de = p.corpo.indexOf("<NFe "); de >= 0; de = p.corpo.indexOf("<NFe ", de + 1)) {
            const qsizetype fim = p.corpo.indexOf("</NFe>", de);
            if (fim < 0)
                break;
            Nota n;
            n.xml = p.corpo.mid(de, fim + 6 - de);
            const qsizetype id = n.xml.indexOf("Id=\"NFe");
            n.chave = id < 0 ? QByteArray() : n.xml.mid(id + 7, 44);
            n.modelo = n.chave.mid(20, 2).toInt();
            n.serie = n.chave.mid(22, 3).toInt();
            n.nNF = n.chave.mid(25, 9).toInt();
            n.tpAmb = TServidorSoap::Elemento(n.xml, "tpAmb").toInt();
            n.digVal = TServidorSoap::Elemento(n.xml, "DigestValue");
            notas << n;
        }

        // A document the layout refuses fails the whole batch.
        if (r.cStatLote == 103)
            for (const Nota& n : notas)
                if (!RegrasAutoridadeNFe::ErroDeSchema(n.xml).isEmpty()) {
                    r.cStatLote = 225;
                    break;
                }

        const QByteArray cab = "<tpAmb>" + QByteArray::number(notas.isEmpty() ? 2 : notas.first().tpAmb)
                               + "</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>";
        if (const int c = recusaSincroniaAutoridadeNFe(p.corpo, notas.size()); c != 0)
            r.cStatLote = c;
        if (r.bSegura) {
            Segurada sg;
            sg.servico = QStringLiteral("autorizacao");
            sg.bDecidiu = r.cStatLote == 103 && !notas.isEmpty() && r.bGuarda;
            for (const Nota& n : notas)
                sg.chaves << n.chave;
            seguradas << sg;
        }
        if (r.cStatLote != 103 || notas.isEmpty()) {
            const int c = notas.isEmpty() ? 225 : r.cStatLote;
            for (const Nota& n : notas)
                recebidas << n;
            if (r.bSegura)
                return {200, {}, "application/soap+xml; charset=utf-8", true};
            return {200, envelopeAutoridadeNFe("<retEnviNFe versao=\"4.00\">" + cab + "<cStat>" + QByteArray::number(c)
                                               + "</cStat><xMotivo>" + motivoAutoridadeNFe(c) + "</xMotivo><cUF>35</cUF><dhRecbto>"
                                               + agoraAutoridadeNFe() + "</dhRecbto></retEnviNFe>")};
        }

        const QByteArray nRec = "351" + QByteArray::number(++ultimoRecibo).rightJustified(12, '0');
        const bool decide = !r.bSegura || r.bGuarda;
        Lote lote;
        lote.emProcessamento = r.iEmProcessamento;
        for (Nota& n : notas) {
            if (decide)
                lote.protocolos << Decide(n, r.cStat, nRec, r.alertas);
            lote.chaves << n.chave;
            recebidas << n;
        }
        if (r.bSegura)
            return {200, {}, "application/soap+xml; charset=utf-8", true};
        const bool sincrono = TServidorSoap::Elemento(p.corpo, "indSinc") == "1";
        if (sincrono && notas.size() == 1 && lote.emProcessamento == 0 && r.nRecOutro.isEmpty() && !r.bRecibo)
            return {200, envelopeAutoridadeNFe("<retEnviNFe versao=\"4.00\">" + cab
                                               + "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>"
                                               + agoraAutoridadeNFe() + "</dhRecbto>" + lote.protocolos.first()
                                               + "</retEnviNFe>")};
        lotes.insert(nRec, lote);
        const QByteArray dado = r.nRecOutro.isEmpty() ? nRec : r.nRecOutro;
        return {200, envelopeAutoridadeNFe("<retEnviNFe versao=\"4.00\">" + cab
                                           + "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF>"
                                             "<dhRecbto>" + agoraAutoridadeNFe() + "</dhRecbto><infRec><nRec>" + dado
                                           + "</nRec><tMed>1</tMed></infRec></retEnviNFe>")};
    }

    TServidorSoap::Resposta RetAutorizacao(const TServidorSoap::Pedido& p)
    {
        std::lock_guard<std::mutex> g(trava);
        ++pedidos[QStringLiteral("retAutorizacao")];
        const QByteArray nRec = TServidorSoap::Elemento(p.corpo, "nRec");
        const QByteArray tpAmb = TServidorSoap::Elemento(p.corpo, "tpAmb");
        auto it = lotes.find(nRec);
        if (SorteiaSegura()) {
            Segurada sg;
            sg.servico = QStringLiteral("retAutorizacao");
            if (it != lotes.end()) {
                sg.chaves = it->chaves;
                sg.bDecidiu = !it->protocolos.isEmpty();
            }
            seguradas << sg;
            return {200, {}, "application/soap+xml; charset=utf-8", true};
        }
        int cStat = 104;
        QByteArray prots;
        if (it == lotes.end())
            cStat = 106;
        else if (it->emProcessamento != 0) {
            cStat = 105;
            if (it->emProcessamento > 0)
                --it->emProcessamento;
        } else
            prots = it->protocolos.join();
        return {200, envelopeAutoridadeNFe("<retConsReciNFe versao=\"4.00\"><tpAmb>" + (tpAmb.isEmpty() ? "2" : tpAmb)
                                           + "</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><nRec>" + nRec + "</nRec><cStat>"
                                           + QByteArray::number(cStat) + "</cStat><xMotivo>"
                                           + (cStat == 104 ? QByteArray("Lote processado") : motivoAutoridadeNFe(cStat))
                                           + "</xMotivo><cUF>35</cUF><dhRecbto>" + agoraAutoridadeNFe() + "</dhRecbto>"
                                           + prots + "</retConsReciNFe>")};
    }

    TServidorSoap::Resposta Consulta(const TServidorSoap::Pedido& p)
    {
        std::lock_guard<std::mutex> g(trava);
        ++pedidos[QStringLiteral("consultaProtocolo")];
        const QByteArray chave = TServidorSoap::Elemento(p.corpo, "chNFe");
        QByteArray tpAmb = TServidorSoap::Elemento(p.corpo, "tpAmb");
        if (tpAmb.isEmpty())
            tpAmb = "2";
        const QByteArray reg = tpAmb + ':' + chave;
        const auto it = registradas.constFind(reg);
        int cStat = it == registradas.constEnd() ? 217 : it->cStat;
        QByteArray procs;
        for (const auto& [ev, proc] : registrados.value(reg)) {
            procs += proc;
            if (ev.tpEvento == 110111)
                cStat = 101;
        }
        return {200, envelopeAutoridadeNFe("<retConsSitNFe versao=\"4.00\"><tpAmb>" + tpAmb
                                           + "</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>" + QByteArray::number(cStat)
                                           + "</cStat><xMotivo>" + motivoAutoridadeNFe(cStat) + "</xMotivo><cUF>35</cUF>"
                                             "<dhRecbto>" + agoraAutoridadeNFe() + "</dhRecbto><chNFe>" + chave + "</chNFe>"
                                           + protocolos.value(reg) + procs + "</retConsSitNFe>")};
    }

    // The decision on one event on its merits.
    int DecideEvento(const Evento& ev) const
    {
        // The event's own schema first: its text, and a letter's sequence of at most 20.
        if ((ev.tpEvento == 110110 || ev.tpEvento == 110111) && !textoDoLeiauteAutoridadeNFe(ev.texto))
            return 493;
        if (ev.tpEvento == 110110 && ev.nSeqEvento > 20)
            return 594;
        const QByteArray reg = Registro(ev.tpAmb, ev.chave);
        const auto it = registradas.constFind(reg);
        if (it == registradas.constEnd() || !DesfechoNFe::Autoriza(it->cStat))
            return 494;
        bool bCancelada = false;
        for (const auto& [r, proc] : registrados.value(reg)) {
            if (r.tpEvento == ev.tpEvento && (r.nSeqEvento == ev.nSeqEvento || ev.tpEvento == 110111))
                return 573;
            bCancelada = bCancelada || r.tpEvento == 110111;
        }
        if (ev.tpEvento == 110111 && ev.nProtNFe != it->nProt)
            return 222;
        if (bCancelada)
            return 580;
        return 135;
    }

    TServidorSoap::Resposta RecepcaoEvento(const TServidorSoap::Pedido& p)
    {
        std::lock_guard<std::mutex> g(trava);
        ++pedidos[QStringLiteral("evento")];
        const RoteiroEvento r = roteirosEvento.empty() ? RoteiroEvento{} : roteirosEvento.front();
        if (!roteirosEvento.empty())
            roteirosEvento.pop_front();
        const QByteArray idLote = TServidorSoap::Elemento(p.corpo, "idLote");

        QList<Evento> lidos;
        for (qsizetype de = p.corpo.indexOf("<evento "); de >= 0; de = p.corpo.indexOf("<evento ", de + 1)) {
            const qsizetype fim = p.corpo.indexOf("</evento>", de);
            if (fim < 0)
                break;
            Evento ev;
            ev.xml = p.corpo.mid(de, fim + 9 - de);
            ev.chave = TServidorSoap::Elemento(ev.xml, "chNFe");
            ev.tpAmb = TServidorSoap::Elemento(ev.xml, "tpAmb").toInt();
            ev.tpEvento = TServidorSoap::Elemento(ev.xml, "tpEvento").toInt();
            ev.nSeqEvento = TServidorSoap::Elemento(ev.xml, "nSeqEvento").toInt();
            ev.idLote = idLote;
            ev.nProtNFe = TServidorSoap::Elemento(ev.xml, "nProt");
            ev.texto = ev.tpEvento == 110111 ? TServidorSoap::Elemento(ev.xml, "xJust")
                                             : TServidorSoap::Elemento(ev.xml, "xCorrecao");
            lidos << ev;
        }
        const int tpAmb = lidos.isEmpty() ? 2 : lidos.first().tpAmb;
        const QByteArray cab = "<idLote>" + idLote + "</idLote><tpAmb>" + QByteArray::number(tpAmb)
                               + "</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao>";
        if (r.cStatLote != 128 || lidos.isEmpty()) {
            const int c = lidos.isEmpty() ? 215 : r.cStatLote;
            for (const Evento& ev : lidos)
                eventos << ev;
            if (r.bSegura)
                return {200, {}, "application/soap+xml; charset=utf-8", true};
            return {200, envelopeAutoridadeNFe("<retEnvEvento versao=\"1.00\">" + cab + "<cStat>" + QByteArray::number(c)
                                               + "</cStat><xMotivo>" + motivoAutoridadeNFe(c)
                                               + "</xMotivo></retEnvEvento>")};
        }

        const bool decide = !r.bSegura || r.bGuarda;
        QByteArray rets;
        for (Evento& ev : lidos) {
            if (decide) {
                ev.cStat = r.cStat != 0 ? r.cStat : DecideEvento(ev);
                QByteArray regEvento;
                if (RegistraEvento(ev.cStat)) {
                    ev.nProt = "135" + QByteArray::number(++ultimoProtocolo).rightJustified(12, '0');
                    regEvento = "<dhRegEvento>" + agoraAutoridadeNFe() + "</dhRegEvento><nProt>" + ev.nProt + "</nProt>";
                }
                const QByteArray xEvento = ev.tpEvento == 110111 ? QByteArray("Cancelamento registrado")
                                                                 : QByteArray("Carta de Correção registrada");
                const QByteArray ret = "<retEvento versao=\"1.00\"><infEvento><tpAmb>" + QByteArray::number(ev.tpAmb)
                                       + "</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>"
                                       + QByteArray::number(ev.cStat) + "</cStat><xMotivo>" + motivoAutoridadeNFe(ev.cStat)
                                       + "</xMotivo><chNFe>" + ev.chave + "</chNFe><tpEvento>"
                                       + QByteArray::number(ev.tpEvento) + "</tpEvento><xEvento>" + xEvento
                                       + "</xEvento><nSeqEvento>" + QByteArray::number(ev.nSeqEvento) + "</nSeqEvento>"
                                       + regEvento + "</infEvento></retEvento>";
                rets += ret;
                if (RegistraEvento(ev.cStat))
                    registrados[Registro(ev.tpAmb, ev.chave)].append(
                        {ev, "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + ev.xml + ret
                                 + "</procEventoNFe>"});
            }
            eventos << ev;
        }
        if (r.bSegura)
            return {200, {}, "application/soap+xml; charset=utf-8", true};
        return {200, envelopeAutoridadeNFe("<retEnvEvento versao=\"1.00\">" + cab + "<cStat>128</cStat><xMotivo>"
                                           + motivoAutoridadeNFe(128) + "</xMotivo>" + rets + "</retEnvEvento>")};
    }

    TServidorSoap::Resposta Inutiliza(const TServidorSoap::Pedido& p)
    {
        RoteiroInutilizacao r;
        {
            std::lock_guard<std::mutex> g(trava);
            ++pedidos[QStringLiteral("inutilizacao")];
            if (!roteirosInutilizacao.empty()) {
                r = roteirosInutilizacao.front();
                roteirosInutilizacao.pop_front();
            }
        }
        // Outside the lock: what it runs may ask this authority what it got.
        if (r.aoReceber)
            r.aoReceber();
        std::lock_guard<std::mutex> g(trava);
        Inutilizacao i;
        i.tpAmb = TServidorSoap::Elemento(p.corpo, "tpAmb").toInt();
        i.ano = TServidorSoap::Elemento(p.corpo, "ano").toInt();
        i.cnpj = TServidorSoap::Elemento(p.corpo, "CNPJ");
        i.modelo = TServidorSoap::Elemento(p.corpo, "mod").toInt();
        i.serie = TServidorSoap::Elemento(p.corpo, "serie").toInt();
        i.nNFIni = TServidorSoap::Elemento(p.corpo, "nNFIni").toInt();
        i.nNFFin = TServidorSoap::Elemento(p.corpo, "nNFFin").toInt();
        i.xJust = TServidorSoap::Elemento(p.corpo, "xJust");
        // A state that ended the service (the shared calendar's inutilizacao.encerrada.<uf>) refuses
        // every request from its day on.
        const QString uf = zvAuxiliar::CodigoUFParaSigla(TServidorSoap::Elemento(p.corpo, "cUF").toInt()).toLower();
        const bool bEncerrada =
            !uf.isEmpty()
            && Calendario::EmVigor(QStringLiteral("inutilizacao.encerrada.") + uf,
                                   i.modelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe"),
                                   QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).date());
        if (bEncerrada && r.cStat == 0)
            i.cStat = 998;
        else if (!r.bSegura || r.bGuarda) {
            i.cStat = r.cStat;
            if (i.cStat == 0) {
                i.cStat = 102;
                // The same range asked again is 563; one that meets a voided number otherwise, 256.
                for (const Inutilizacao& o : inutilizacoes)
                    if (o.cStat == 102 && o.tpAmb == i.tpAmb && o.cnpj == i.cnpj && o.modelo == i.modelo
                        && o.serie == i.serie && i.nNFIni <= o.nNFFin && o.nNFIni <= i.nNFFin)
                        i.cStat = o.nNFIni == i.nNFIni && o.nNFFin == i.nNFFin ? 563 : 256;
                if (i.cStat == 102)
                    for (const Nota& n : registradas)
                        if (n.tpAmb == i.tpAmb && n.chave.mid(6, 14) == i.cnpj && n.modelo == i.modelo
                            && n.serie == i.serie && n.nNF >= i.nNFIni && n.nNF <= i.nNFFin)
                            i.cStat = 241;
            }
            if (i.cStat == 102)
                i.nProt = "135" + QByteArray::number(++ultimoProtocolo).rightJustified(12, '0');
        }
        inutilizacoes << i;
        if (r.bSegura)
            return {200, {}, "application/soap+xml; charset=utf-8", true};
        const QByteArray faixa = i.cStat == 102
                                     ? "<ano>" + QByteArray::number(i.ano).rightJustified(2, '0') + "</ano><CNPJ>" + i.cnpj
                                           + "</CNPJ><mod>" + QByteArray::number(i.modelo) + "</mod><serie>"
                                           + QByteArray::number(i.serie) + "</serie><nNFIni>" + QByteArray::number(i.nNFIni)
                                           + "</nNFIni><nNFFin>" + QByteArray::number(i.nNFFin) + "</nNFFin>"
                                     : QByteArray();
        return {200, envelopeAutoridadeNFe("<retInutNFe versao=\"4.00\"><infInut><tpAmb>" + QByteArray::number(i.tpAmb)
                                           + "</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>"
                                           + QByteArray::number(i.cStat) + "</cStat><xMotivo>" + motivoAutoridadeNFe(i.cStat)
                                           + "</xMotivo><cUF>35</cUF>" + faixa + "<dhRecbto>" + agoraAutoridadeNFe()
                                           + "</dhRecbto>" + (i.nProt.isEmpty() ? QByteArray() : "<nProt>" + i.nProt + "</nProt>")
                                           + "</infInut></retInutNFe>")};
    }

    TServidorSoap::Resposta Status(const TServidorSoap::Pedido& p)
    {
        std::lock_guard<std::mutex> g(trava);
        ++pedidos[QStringLiteral("status")];
        const QByteArray tpAmb = TServidorSoap::Elemento(p.corpo, "tpAmb");
        return {200, envelopeAutoridadeNFe("<retConsStatServ versao=\"4.00\"><tpAmb>" + (tpAmb.isEmpty() ? "2" : tpAmb)
                                           + "</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat>"
                                             "<xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF><dhRecbto>"
                                           + agoraAutoridadeNFe() + "</dhRecbto><tMed>1</tMed></retConsStatServ>")};
    }

    TServidorSoap servidor; // last: it stops first, before the records its thread reads
};

TAutoridadeNFe::TAutoridadeNFe() : m(std::make_unique<Estado>(opcoesAutoridadeNFe()))
{
    Estado* e = m.get();
    using TServico = TServidorSoap::Resposta (Estado::*)(const TServidorSoap::Pedido&);
    const std::pair<const char*, TServico> servicos[] = {
        {"NFeAutorizacao4", &Estado::Autorizacao},    {"NFeRetAutorizacao4", &Estado::RetAutorizacao},
        {"NFeConsultaProtocolo4", &Estado::Consulta}, {"NFeStatusServico4", &Estado::Status},
        {"NFeRecepcaoEvento4", &Estado::RecepcaoEvento}, {"NFeInutilizacao4", &Estado::Inutiliza}};
    for (const QByteArray& prefixo : kPrefixosAutoridadeNFe) {
        for (const auto& par : servicos) {
            const QByteArray nome = par.first;
            const TServico servico = par.second;
            const QByteArray ns = "http://www.portalfiscal.inf.br/nfe/wsdl/" + nome;
            e->servidor.Responde(prefixo + nome + ".asmx", [e, ns, servico](const TServidorSoap::Pedido& p) {
                if (namespaceDoPedidoAutoridadeNFe(p.corpo) != ns)
                    return falhaDeOperacaoAutoridadeNFe();
                return (e->*servico)(p);
            });
        }
    }
}

TAutoridadeNFe::~TAutoridadeNFe() = default;
quint16 TAutoridadeNFe::Porta() const { return m->servidor.Porta(); }
TServidorSoap& TAutoridadeNFe::Servidor() { return m->servidor; }

void TAutoridadeNFe::Proxima(const Roteiro& r)
{
    std::lock_guard<std::mutex> g(m->trava);
    m->roteiros.push_back(r);
}

void TAutoridadeNFe::RegistraCSC(const QByteArray& idCSC, const QByteArray& csc)
{
    std::lock_guard<std::mutex> g(m->trava);
    m->cscs.insert(idCSC, csc);
}

void TAutoridadeNFe::RegistraBeneficios(const QList<RegrasAutoridadeNFe::Beneficio>& linhas)
{
    std::lock_guard<std::mutex> g(m->trava);
    m->beneficios += linhas;
}

void TAutoridadeNFe::RegrasIbsCbs(const IbsCbsAutoridade::TRegras& r)
{
    std::lock_guard<std::mutex> g(m->trava);
    m->reforma = r;
}

void TAutoridadeNFe::SeguraParte(double parte, quint32 semente)
{
    std::lock_guard<std::mutex> g(m->trava);
    m->parteSegura = parte;
    m->sorteio.seed(semente);
}

void TAutoridadeNFe::NumeraDesde(qint64 n)
{
    std::lock_guard<std::mutex> g(m->trava);
    m->ultimoRecibo = m->ultimoProtocolo = n;
}

QList<TAutoridadeNFe::Segurada> TAutoridadeNFe::Seguradas() const
{
    std::lock_guard<std::mutex> g(m->trava);
    return m->seguradas;
}

int TAutoridadeNFe::DescartaRoteiros()
{
    std::lock_guard<std::mutex> g(m->trava);
    const int n = int(m->roteiros.size());
    m->roteiros.clear();
    return n;
}

QList<TAutoridadeNFe::Nota> TAutoridadeNFe::Recebidas() const
{
    std::lock_guard<std::mutex> g(m->trava);
    return m->recebidas;
}

TAutoridadeNFe::Nota TAutoridadeNFe::DaChave(const QByteArray& chave) const
{
    std::lock_guard<std::mutex> g(m->trava);
    for (const Nota& n : m->registradas)
        if (n.chave == chave)
            return n;
    for (qsizetype i = m->recebidas.size() - 1; i >= 0; --i)
        if (m->recebidas[i].chave == chave && m->recebidas[i].cStat != 0)
            return m->recebidas[i];
    Nota n;
    n.chave = chave;
    return n;
}

QList<QByteArray> TAutoridadeNFe::ChavesDoNumero(int modelo, int serie, int nNF) const
{
    std::lock_guard<std::mutex> g(m->trava);
    QList<QByteArray> r;
    for (const Nota& n : m->recebidas)
        if (n.modelo == modelo && n.serie == serie && n.nNF == nNF && !r.contains(n.chave))
            r << n.chave;
    return r;
}

int TAutoridadeNFe::Pedidos(const QString& servico) const
{
    std::lock_guard<std::mutex> g(m->trava);
    return m->pedidos.value(servico);
}

bool TAutoridadeNFe::GravaMemoria(const QString& arquivo) const
{
    // One line per document received: environment, model, series, number, key, decision,
    // protocol, tab-separated, in the order they came.
    QByteArray texto = "tpAmb\tmodelo\tserie\tnNF\tchave\tcStat\tnProt\n";
    {
        std::lock_guard<std::mutex> g(m->trava);
        for (const Nota& n : m->recebidas)
            texto += QByteArray::number(n.tpAmb) + '\t' + QByteArray::number(n.modelo) + '\t' + QByteArray::number(n.serie)
                     + '\t' + QByteArray::number(n.nNF) + '\t' + n.chave + '\t' + QByteArray::number(n.cStat) + '\t'
                     + n.nProt + '\n';
    }
    QByteArray textoSeguradas = "servico\tchave\tdecidiu\n";
    {
        std::lock_guard<std::mutex> g(m->trava);
        for (const Segurada& sg : m->seguradas)
            for (const QByteArray& chave : sg.chaves)
                textoSeguradas += sg.servico.toLatin1() + '\t' + chave + '\t' + (sg.bDecidiu ? "S" : "N") + '\n';
    }
    QByteArray textoEventos = "tpAmb\tchave\ttpEvento\tnSeqEvento\tcStat\tnProt\n";
    QByteArray textoInut = "tpAmb\tmodelo\tserie\tnNFIni\tnNFFin\tcStat\tnProt\n";
    {
        std::lock_guard<std::mutex> g(m->trava);
        for (const Evento& ev : m->eventos)
            textoEventos += QByteArray::number(ev.tpAmb) + '\t' + ev.chave + '\t' + QByteArray::number(ev.tpEvento) + '\t'
                            + QByteArray::number(ev.nSeqEvento) + '\t' + QByteArray::number(ev.cStat) + '\t' + ev.nProt
                            + '\n';
        for (const Inutilizacao& i : m->inutilizacoes)
            textoInut += QByteArray::number(i.tpAmb) + '\t' + QByteArray::number(i.modelo) + '\t'
                         + QByteArray::number(i.serie) + '\t' + QByteArray::number(i.nNFIni) + '\t'
                         + QByteArray::number(i.nNFFin) + '\t' + QByteArray::number(i.cStat) + '\t' + i.nProt + '\n';
    }
    const auto grava = [](const QString& nome, const QByteArray& conteudo) {
        QSaveFile f(nome);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(conteudo);
        return f.commit();
    };
    return grava(arquivo, texto) && grava(arquivo + QStringLiteral(".eventos"), textoEventos)
           && grava(arquivo + QStringLiteral(".inutilizacoes"), textoInut)
           && grava(arquivo + QStringLiteral(".seguradas"), textoSeguradas);
}

void TAutoridadeNFe::ProximoEvento(const RoteiroEvento& r)
{
    std::lock_guard<std::mutex> g(m->trava);
    m->roteirosEvento.push_back(r);
}

QList<TAutoridadeNFe::Evento> TAutoridadeNFe::EventosRecebidos() const
{
    std::lock_guard<std::mutex> g(m->trava);
    return m->eventos;
}

void TAutoridadeNFe::ProximaInutilizacao(const RoteiroInutilizacao& r)
{
    std::lock_guard<std::mutex> g(m->trava);
    m->roteirosInutilizacao.push_back(r);
}

QList<TAutoridadeNFe::Inutilizacao> TAutoridadeNFe::InutilizacoesRecebidas() const
{
    std::lock_guard<std::mutex> g(m->trava);
    return m->inutilizacoes;
}


/*
 * Reads a reply that may bring issued notes, from any provider, into ListaNFSe. It finds the
 * reply's root, takes the batch data, has a TNFSeR parse each note, and then gathers the messages,
 * with provider-specific steps in between. Two texts are walked side by side: the cleaned copy
 * gives the values, the text as received gives the XML stored with each note. The order of the
 * message steps matters, because each group found changes the element in which the next lists are
 * looked for. Notes and messages are appended, so each reply needs a fresh object.
 */
#include "dfe/nfse/RetornoNFSe.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/LeituraRetornoNFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/RotinasNFSe.h"

#include <QDateTime>

#include <map>
#include <string>

namespace zvnfs {

namespace {

using P = TnfseProvedor;

// The roots of the replies that list notes, in the order they are looked for.
const char* const kRaizes[] = {
    "GerarNfseResposta", "GerarNfseResponse", "RecepcionarLoteRpsResult", "EnviarLoteRpsSincronoResposta",
    "ConsultarLoteRpsResposta", "ConsultarLoteRpsResult", "ConsultarNfseRpsResposta", "ConsultarNfsePorRpsResult",
    "ConsultarNfseResposta", "ConsultarNfseResponse", "ConsultarNfseFaixaResposta",
    "ConsultarNfseServicoPrestadoResponse", "resPedidoLoteNFSe", "CancelarNfseResult", "RetornoConsultaRPS",
    "listaNfse", "ListaNfse", "nfse", "RetornoConsultaLote", "RetornoConsultaNFSeRPS", "RetornoEnvioRPS",
    "Sdt_consultanotasprotocoloout", "WS_ConsultaNfsePorRps.ExecuteResponse",
    "RecepcionarConsultaNotaCanceladaResult", "RespostaLoteRps", "RespostaConsultaNFSE", "RetornoConsulta",
    "RetornoConsultaNotas", "notasFiscais", "nfeRpsNotaFiscal"};

// The elements that hold one issued note, whatever the provider.
const char* const kNotas[] = {"tcCompNfse", "CompNfse", "ComplNfse", "RetornoConsultaRPS", "NFe", "Reg20Item"};

// Where the note's XML is inside the element found (its content), in this order.
const char* const kConteudoNota[] = {"tcCompNfse", "CompNfse", "ComplNfse", "RetornoConsultaRPS", "NFe", "Nfse",
                                     "nfse", "ConsultaNFSe", "NotasConsultadas", "NFS-e", "Reg20Item", "xml"};

} // namespace

bool TRetornoNFSe::LerXml()
{
    MsgErro.clear();
    const QString quem = QuemRespondeu(Provedor, Operacao);
    // Kept apart from the cleaned copy made below: the notes' XML is cut from it, and the error
    // for an unknown reply is built from it.
    const QByteArray recebido = Leitor.Arquivo;
    if (!RetornoLegivel(recebido, Provedor, Operacao, MsgErro))
        return false;

    // resultado follows the last note tried and may then be overruled by provider rules further
    // down. notaLida remembers that at least one note was read, and erroNota holds the error of
    // the last one that failed.
    bool resultado = true;
    bool notaLida = false;
    QString erroNota;
    TBuscaRetorno b;
    try {
        // Reading works on a cleaned copy; the notes' XML is taken from the text as received.
        const QByteArray limpo = LimparRetorno(recebido, Provedor);
        // The layout is detected once, from the whole reply, and handed to every note's reader.
        const QString versao = DetectCityTagLayout(Codificacao::DeWindows1252(limpo));

        QByteArray raiz;
        const char* nomeRaiz = nullptr;
        // The first name in the table that is found wins, so the table's order matters. The name
        // is kept as well as the element, to find the same root again in the text as received.
        for (const char* r : kRaizes)
            if (!(raiz = b.Extrai(limpo, r)).isEmpty()) {
                nomeRaiz = r;
                break;
            }
        // The last element found at the first level: the second-level lists are looked for in it.
        QByteArray ultimo1 = raiz;
        // A miss leaves ultimo1 where it was. So when a reply has no group of its own for
        // messages, the lists below are still looked for in the root.
        const auto primeiro = [&](const char* tag, int item = 1) {
            const QByteArray e = b.Extrai(limpo, tag, item);
            if (!e.isEmpty())
                ultimo1 = e;
            return e;
        };

        QString numeroLote = QStringLiteral("0");
        double dataRecebimento = 0;
        if (nomeRaiz) {
            // "0" stands for no batch number; the ProTecnos check below relies on it.
            numeroLote = b.Str(raiz, "NumeroLote").trimmed();
            if (numeroLote.isEmpty())
                numeroLote = QStringLiteral("0");
            dataRecebimento = b.DatHor(raiz, "DataRecebimento");
            // Replies that give no DataRecebimento may carry the date of sending instead.
            if (dataRecebimento == 0)
                dataRecebimento = b.DatHor(raiz, "DataEnvioLote");
            QString protocolo = b.Str(raiz, "Protocolo");
            // This sentence comes in place of a number; emptied here, it becomes "0" on the next
            // step like any missing protocol.
            if (Provedor == P::proNFSeBrasil &&
                protocolo.toUpper() == QLatin1String("NAO FOI GERADO NUMERO DE PROTOCOLO PARA ESSA TRANSACAO."))
                protocolo.clear();
            Protocolo = protocolo.trimmed().isEmpty() ? QStringLiteral("0") : protocolo;
            Situacao = b.Str(raiz, "Situacao");
            // A reply that lists notes without a situation is given "4", and each note read below
            // receives it.
            if (Situacao.trimmed().isEmpty())
                Situacao = QStringLiteral("4");

            // Where the notes are: inside the root, or inside its list; the same path is walked in
            // the text as received.
            const char* lista = nullptr;
            QByteArray notasEm = raiz;
            // lista is the name of the group that holds the notes, or null when they lie directly
            // in the root. It must change together with notasEm, or the two texts would be walked
            // in different places.
            for (const char* l : {"ListaNfse", "notas"}) {
                const QByteArray e = b.Extrai(raiz, l);
                if (!e.isEmpty()) {
                    notasEm = e;
                    lista = l;
                    break;
                }
            }
            // These three lookups are in rising priority: a cancellation group replaces the list
            // found above, and an NFe anywhere in the root then replaces both.
            const QByteArray cancelamento = b.Extrai(raiz, "RetornoConsultaCancelamento");
            if (!cancelamento.isEmpty()) {
                notasEm = cancelamento;
                lista = "RetornoConsultaCancelamento";
                // The date is this computer's clock, not a value from the reply.
                dataRecebimento = ZvUtil::DateTimeToDays(QDateTime::currentDateTime());
            }
            if (!b.Extrai(raiz, "NFe").isEmpty()) {
                notasEm = raiz;
                lista = nullptr;
                dataRecebimento = b.DatHor(raiz, "DataEmissaoNFe");
            }
            Q_UNUSED(dataRecebimento) // the reader's reception date replaces it (ProTecnos keeps it)
            const QByteArray raizOriginal = b.Extrai(recebido, nomeRaiz);
            // If the root or the list cannot be found in the text as received, this is empty and
            // each note falls back to its cleaned copy.
            const QByteArray notasEmOriginal = lista ? b.Extrai(raizOriginal, lista) : raizOriginal;

            // The n-th note is the n-th group of the first of the tags that has n of them; each
            // tag's list is walked once, in both texts, however many notes the reply holds.
            std::map<std::string, TPercursoRetorno> listas, listasOriginais;
            // try_emplace builds the walk over a tag only the first time the tag is asked for;
            // later calls reuse it and ignore em. Each map must therefore serve a single text,
            // which is why there are two.
            const auto grupo = [](std::map<std::string, TPercursoRetorno>& percursos, const QByteArray& em,
                                  const char* t, int n) { return percursos.try_emplace(t, em, t).first->second.Item(n); };
            // Notes are numbered from 1 and the loop ends at the first number that no tag can
            // supply. With two CompNfse, n = 1 and n = 2 are read and n = 3 breaks out.
            for (int n = 1;; ++n) {
                QByteArray nota;
                const char* tag = nullptr;
                for (const char* t : kNotas)
                    if (!(nota = grupo(listas, notasEm, t, n)).isEmpty()) {
                        tag = t;
                        break;
                    }
                if (!tag) {
                    // Tried only when none of the common tags has an n-th group. It sets nota and
                    // tag of the enclosing loop, and tag staying null is what ends that loop.
                    const auto porProvedor = [&](std::initializer_list<const char*> tags) {
                        for (const char* t : tags)
                            if (!(nota = grupo(listas, notasEm, t, n)).isEmpty()) {
                                tag = t;
                                return;
                            }
                    };
                    switch (Provedor) {
                    case P::proActcon:
                    case P::proAgili:
                    case P::proAgiliv2: porProvedor({"Nfse"}); break;
                    case P::proEquiplano: porProvedor({"nfse"}); break;
                    case P::proNFSeBrasil: porProvedor({"nota"}); break;
                    case P::proIssDSF: porProvedor({"ConsultaNFSe", "NotasConsultadas"}); break;
                    case P::proInfisc:
                    case P::proInfiscv11: porProvedor({"resPedidoLoteNFSe"}); break;
                    case P::proGoverna: porProvedor({"InfRetConsultaNotCan"}); break;
                    case P::proCTA: porProvedor({"Nota"}); break;
                    case P::proEL: porProvedor({"notasFiscais", "nfeRpsNotaFiscal"}); break;
                    default: break;
                    }
                }
                if (!tag)
                    break;
                // The note as the provider sent it; when the element is not found there (a note
                // sent inside a CDATA section) the cleaned copy's is taken.
                QByteArray original = grupo(listasOriginais, notasEmOriginal, tag, n);
                if (original.isEmpty())
                    original = nota;

                // A new note for each turn: the reader fills doc, so nothing is carried over from
                // the note before.
                TNFSe doc;
                TNFSeR leitor(doc);
                leitor.Leitor.Arquivo = nota;
                leitor.VersaoXML = versao;
                leitor.Provedor = Provedor;
                leitor.TabServicosExt = TabServicosExt;
                leitor.PathIniCidades = PathIniCidades;
                resultado = leitor.LerXml();
                // A note that cannot be read is left out of the list, but the loop goes on to the
                // next one. Its error is used at the end if the reading as a whole fails.
                if (!resultado) {
                    erroNota = leitor.MsgErro;
                    continue;
                }
                notaLida = true;

                QByteArray xml;
                // EL's note is stored as the whole element, tags included. If found, it makes the
                // loop over kConteudoNota stop at once.
                if (Provedor == P::proEL) {
                    xml = b.Extrai(original, "notasFiscais");
                    if (xml.isEmpty())
                        xml = b.Extrai(original, "nfeRpsNotaFiscal");
                }
                // Infisc's note is its NFS-e element itself: its reader takes nothing without it,
                // so the stored note could not be read back (to cancel it, to print it).
                if (Provedor == P::proInfisc || Provedor == P::proInfiscv11)
                    xml = b.Extrai(original, "NFS-e");
                // The first name that yields content wins, wrappers before the note itself. From a
                // CompNfse holding one Nfse, the content is the whole Nfse element with its tags.
                for (const char* t : kConteudoNota) {
                    if (!xml.isEmpty())
                        break;
                    xml = ConteudoElemento(b.Extrai(original, t));
                }
                // A note under the tag Nota, as CTA sends it, matches none of the names above, so
                // the whole element is stored.
                if (xml.isEmpty())
                    xml = b.Extrai(original, "Nota");

                TLerListaNFSeCollectionItem& item = ListaNFSe.CompNFSe.Add();
                // doc is given up here. The fields below must be set after the move, since it
                // replaces the whole note, and they must go to item, not to doc.
                item.NFSe = std::move(doc);
                // CTA gives the batch number inside each note, so the one read from the root is
                // replaced.
                if (Provedor == P::proCTA)
                    numeroLote = b.Str(nota, "NumeroLote");
                item.NFSe.XML = xml;
                item.NFSe.NumeroLote = numeroLote;
                item.NFSe.Protocolo = Protocolo;
                item.NFSe.Situacao = Situacao;
            }

            if (Provedor == P::ProTecnos) {
                // The batch data goes to the first note, or to an empty item created for it, so
                // the caller finds it even when the reply brought no note.
                TLerListaNFSeCollectionItem& item =
                    ListaNFSe.CompNFSe.Count() > 0 ? ListaNFSe.CompNFSe[0] : ListaNFSe.CompNFSe.Add();
                item.NFSe.NumeroLote = numeroLote;
                item.NFSe.dhRecebimento = dataRecebimento;
                item.NFSe.Protocolo = Protocolo;
                // Both numbers are required: batch "15" with protocol "0" makes the reading fail,
                // even if a note was read well.
                if (numeroLote == QLatin1String("0") || Protocolo == QLatin1String("0"))
                    resultado = false;
            }
        }
        if (Provedor == P::proCTA) {
            // Runs whether or not a root was found, and makes this group the one searched for
            // lists below.
            const QByteArray lote = primeiro("RetornoConsultaLote");
            if (!lote.isEmpty()) {
                Protocolo = b.Str(lote, "NumeroLote");
                TChaveNFeRPS& c = ListaNFSe.ChaveNFeRPS;
                c.InscricaoPrestador = b.Str(lote, "InscricaoPrestador");
                c.CodigoVerificacao = b.Str(lote, "CodigoVerificacao");
                c.SerieRPS = b.Str(lote, "SerieRPS");
                c.NumeroRPS = b.Str(lote, "NumeroRPS");
                // The group is asked only for the RPS number, so it serves as the note's number
                // too.
                c.Numero = c.NumeroRPS;
                ListaNFSe.Sucesso = b.Str(lote, "Sucesso");
                // For a batch query the provider's flag replaces the verdict left by the notes;
                // only the exact text "true" succeeds.
                resultado = ListaNFSe.Sucesso == QLatin1String("true");
            }
        }

        // The messages, whether or not a root was found.
        const auto mensagem = [&](const QString& codigo, const QString& texto, const QString& correcao) {
            // The new message is returned so that the caller can add the note's or RPS's key to
            // it.
            TMsgRetornoNFSeCollectionItem& m = ListaNFSe.MsgRetorno.Add();
            m.Codigo = codigo;
            m.Mensagem = texto;
            m.Correcao = correcao;
            return &m;
        };
        const auto cada = [&](const QByteArray& em, const char* tag, auto&& faz) { b.Cada(em, tag, faz); };
        // Each group tag of the reply, the last one found becoming the level the lists are looked for in.
        const auto cadaPrimeiro = [&](const char* tag, auto&& faz) {
            b.Cada(limpo, tag, [&](const QByteArray& e) {
                ultimo1 = e;
                faz(e);
            });
        };
        const auto abrasf = [&](const QByteArray& e) {
            mensagem(b.Str(e, "Codigo"), b.Str(e, "Mensagem"), b.Str(e, "Correcao"));
        };
        QByteArray lista;
        // The same list comes under three names and the first one found is used. It also becomes
        // the level for the searches that follow.
        for (const char* l : {"ListaMensagemRetorno", "Listamensagemretorno", "ListaMensagemRetornoLote"})
            if (!(lista = primeiro(l)).isEmpty())
                break;
        cada(lista, "MensagemRetorno", abrasf);
        cadaPrimeiro("Fault", [&](const QByteArray& f) { mensagem(b.Str(f, "faultcode"), b.Str(f, "faultstring"), {}); });
        // Called only to move ultimo1: when this group exists, listaErros and listaAlertas are
        // looked for inside it. The result is left unused on purpose.
        primeiro("mensagemRetorno");
        const auto erroAlerta = [&](const QByteArray& e) {
            mensagem(b.Str(e, "cdMensagem"), b.Str(e, "dsMensagem"), b.Str(e, "dsCorrecao"));
        };
        cada(b.Extrai(ultimo1, "listaErros"), "erro", erroAlerta);
        cada(b.Extrai(ultimo1, "listaAlertas"), "alerta", erroAlerta);
        cada(b.Extrai(ultimo1, "Alertas"), "Alerta",
             [&](const QByteArray& e) { mensagem(b.Str(e, "Codigo"), b.Str(e, "Descricao"), {}); });
        cada(b.Extrai(ultimo1, "Erros"), "Erro", [&](const QByteArray& e) {
            QString texto = b.Str(e, "Descricao");
            // An Erro without Descricao carries its message as its own content.
            if (texto.isEmpty())
                texto = QString::fromLatin1(ConteudoElemento(e)).trimmed();
            TMsgRetornoNFSeCollectionItem* m = mensagem(b.Str(e, "Codigo"), texto, {});
            const QByteArray chave = b.Extrai(e, "ChaveRPS");
            // Only for ISSDSF does the error also tell which RPS it is about.
            if (Provedor == P::proIssDSF && !chave.isEmpty()) {
                m->ChaveNFeRPS.InscricaoPrestador = b.Str(chave, "InscricaoPrestador");
                m->ChaveNFeRPS.SerieRPS = b.Str(chave, "SerieRPS");
                m->ChaveNFeRPS.NumeroRPS = b.Str(chave, "NumeroRPS");
            }
        });

        if (Provedor == P::proGoverna) {
            // Must come before the InfRetConsultaNotCan step, which moves ultimo1 to another
            // group. Texts that report success are dropped, so only problems become messages.
            cada(ultimo1, "DesOco", [&](const QByteArray& e) {
                const QString lido = b.Str(e, "DesOco");
                const QString t = lido.isEmpty() ? QString::fromLatin1(ConteudoElemento(e)) : lido;
                if (!t.contains(QLatin1String("OK!")) && !t.contains(s("RPS já Importado")) &&
                    !t.contains(QLatin1String("Sucesso")))
                    mensagem({}, t, {});
            });
            cadaPrimeiro("InfRetConsultaNotCan", [&](const QByteArray& e) {
                // "N" means the note is not cancelled; any other value, an empty one included, is
                // reported as cancelled. The outcome is given as a message, followed by a second
                // one when there is a cancellation date.
                mensagem({}, b.Str(e, "SitCan") != QLatin1String("N") ? s("Nota cancelada!") : s("Nota não cancelada!"),
                         {});
                const QString data = b.Str(e, "DatCan");
                if (!data.isEmpty())
                    mensagem({}, s("Data de Cancelamento: ") + data, {});
            });
            // For Governa the reading succeeds whatever the notes gave. The item added next
            // carries only the time of reading, so the list has at least one entry and its last
            // one is not a parsed note.
            resultado = true;
            ListaNFSe.CompNFSe.Add().NFSe.dhRecebimento = ZvUtil::DateTimeToDays(QDateTime::currentDateTime());
        }
        if (Provedor == P::proEgoverneISS) {
            const QByteArray e = primeiro("EmitirResponse");
            if (!e.isEmpty()) {
                // Only the exact text "false" counts as issued; a missing Erro is treated as an
                // error too. The issued note gets just these three fields, with no XML.
                if (b.Str(e, "Erro") != QLatin1String("false")) {
                    mensagem(QStringLiteral("Erro"), b.Str(e, "MensagemErro"), {});
                } else {
                    TNFSe& nota = ListaNFSe.CompNFSe.Add().NFSe;
                    nota.Autenticador = b.Str(e, "Autenticador");
                    nota.Link = b.Str(e, "Link");
                    nota.Numero = b.Str(e, "Numero");
                }
            }
        }
        if (Provedor == P::proSP) {
            // Also moves ultimo1, so the alerts and errors below are looked for in this group when
            // it exists.
            const QByteArray r = primeiro("RetornoConsulta");
            if (!r.isEmpty())
                ListaNFSe.Sucesso = b.Str(r, "Sucesso");
            const auto sp = [&](const QByteArray& e) {
                TMsgRetornoNFSeCollectionItem* m = mensagem(b.Str(e, "Codigo"), b.Str(e, "Descricao"), {});
                const QByteArray nfe = b.Extrai(e, "ChaveNFe");
                if (!nfe.isEmpty()) {
                    m->ChaveNFeRPS.InscricaoPrestador = b.Str(nfe, "InscricaoPrestador");
                    m->ChaveNFeRPS.Numero = b.Str(nfe, "NumeroNFe");
                    m->ChaveNFeRPS.CodigoVerificacao = b.Str(nfe, "CodigoVerificacao");
                }
                // A message may name both a note and an RPS. The RPS part is read last, so its
                // InscricaoPrestador replaces the note's, while Numero and CodigoVerificacao stay.
                const QByteArray rps = b.Extrai(e, "ChaveRPS");
                if (!rps.isEmpty()) {
                    m->ChaveNFeRPS.InscricaoPrestador = b.Str(rps, "InscricaoPrestador");
                    m->ChaveNFeRPS.SerieRPS = b.Str(rps, "SerieRPS");
                    m->ChaveNFeRPS.NumeroRPS = b.Str(rps, "NumeroRPS");
                }
            };
            cada(ultimo1, "Alerta", sp);
            cada(ultimo1, "Erro", sp);
            // The reading counts as successful even when the city refused the query; the refusal
            // is seen in ListaNFSe.Sucesso and in the messages.
            resultado = true;
        }
        if (Provedor == P::proNFSeBrasil)
            cada(b.Extrai(ultimo1, "erros"), "erro",
                 [&](const QByteArray& e) { mensagem({}, QString::fromLatin1(ConteudoElemento(e)).trimmed(), {}); });
        if (Provedor == P::proCONAM)
            cada(b.Extrai(ultimo1, "Messages"), "Message",
                 [&](const QByteArray& e) { mensagem(b.Str(e, "Id"), b.Str(e, "Description"), {}); });
        // No enclosing list is required for these two providers: SpeedGov's messages are looked
        // for in the last group found, Coplan's in the whole reply.
        if (Provedor == P::proSpeedGov)
            cada(ultimo1, "MensagemRetorno", abrasf);
        if (Provedor == P::proCoplan)
            cada(limpo, "MensagemRetorno", abrasf);
        if (Provedor == P::proEL)
            cada(limpo, "mensagens",
                 [&](const QByteArray& e) { mensagem({}, QString::fromLatin1(ConteudoElemento(e)).trimmed(), {}); });

        // Messages alone make a reply known, even without a root. Only when there is no root, no
        // message and no note is it refused as unknown.
        if (!nomeRaiz && ListaNFSe.MsgRetorno.Count() == 0 && !notaLida) {
            MsgErro = MsgRetornoDesconhecido(recebido, Provedor, Operacao);
            return false;
        }
    } catch (const EZvDFeException& e) {
        // Notes and messages added before the error stay in ListaNFSe, so a false result does not
        // mean an empty list.
        MsgErro = s("Não foi possível ler a resposta %1: %2").arg(quem, e.Mensagem());
        return false;
    } catch (const ZvUtil::EConvertError& e) {
        MsgErro = s("Não foi possível ler a resposta %1: %2").arg(quem, QString::fromUtf8(e.what()));
        return false;
    }
    // Two kinds of failure end here. If a note could not be read, its own error is quoted;
    // otherwise a provider rule refused the reply, such as a ProTecnos protocol of "0" or a CTA
    // Sucesso other than "true".
    if (!resultado && MsgErro.isEmpty())
        MsgErro = erroNota.isEmpty() ? s("A resposta %1 não foi aceita.").arg(quem)
                                     : s("Uma NFS-e da resposta %1 não pôde ser lida: %2").arg(quem, erroNota);
    return resultado;
}

} // namespace zvnfs

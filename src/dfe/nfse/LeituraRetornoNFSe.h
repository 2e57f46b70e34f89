#pragma once
// What every reader of a provider's reply shares: the cleaning of a copy for reading, the
// searches of the text reader inside a given text (groups by their exact name and ordinal, fields
// by name, attributes), and the refusal of a reply that is no reply (empty, not XML, of no known
// form) with a message naming the provider and the operation.
#include "dfe/core/Leitor.h"
#include "dfe/nfse/MensagemRetornoNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace zvnfs {

// Searches inside a given text: each search names the text it looks in, so that a search that
// fails leaves the group found before as it was. Groups are found by their exact name, fields by
// their name in any case (<numerolote> is NumeroLote). An absent group is empty, and every field
// read from an empty group is empty or 0.
class TBuscaRetorno {
public:
    QByteArray Extrai(const QByteArray& em, const char* tag, int item = 1);
    QString Str(const QByteArray& grupo, const char* tag);
    qint64 Int(const QByteArray& grupo, const char* tag);
    double Dec(const QByteArray& grupo, const char* tag);
    // Days from 30/12/1899 with the time as fraction; 0 when absent. A text that is no date
    // raises the conversion error (the readers catch it).
    double DatHor(const QByteArray& grupo, const char* tag);
    double Dat(const QByteArray& grupo, const char* tag);
    // Atributo as "Id=", looked for from the first start tag of Tag (which may be empty).
    QString Atributo(const QByteArray& grupo, const char* atributo, const char* tag = "");
    // Calls faz for each group tag of em, from the first, in one pass over em.
    template <class F>
    void Cada(const QByteArray& em, const char* tag, F&& faz);

private:
    QVariant Campo(const QByteArray& grupo, const char* tag, TpcnTipoCampo tipo);
    double Dias(const QByteArray& grupo, const char* tag, TpcnTipoCampo tipo);
    TLeitor m_l;
};

// The groups tag of a text by their ordinal, asked in increasing order: each is found once, from
// where the one before it ended, so that a reply of a thousand notes is one pass over its text
// (the n-th searched afresh would walk the n-1 before it again). Its own reader keeps the text's
// search copy while other searches run between two groups.
class TPercursoRetorno {
public:
    TPercursoRetorno(const QByteArray& em, const char* tag);
    TPercursoRetorno(const TPercursoRetorno&) = delete;
    TPercursoRetorno& operator=(const TPercursoRetorno&) = delete;
    // The item-th group (from 1) as TBuscaRetorno::Extrai gives it; empty when there are fewer.
    // An item below one asked before is empty too: the walk never goes back.
    QByteArray Item(int item);
    QByteArray Proximo() { return Item(m_lidos + 1); }

private:
    TLeitor m_l;
    QString m_tag;
    qsizetype m_de = 0;
    int m_lidos = 0;
    QByteArray m_ultimo;
};

template <class F>
void TBuscaRetorno::Cada(const QByteArray& em, const char* tag, F&& faz)
{
    TPercursoRetorno p(em, tag);
    for (QByteArray e = p.Proximo(); !e.isEmpty(); e = p.Proximo())
        faz(e);
}

// The content of an element (its text between the start and the end tag), as it stands.
QByteArray ConteudoElemento(const QByteArray& elemento);

// The name of the first element of a text ("html" for an error page), for the messages.
QString NomeRaizXml(const QByteArray& texto);

// The copy of a reply that the readers read: namespace prefixes and known declarations removed
// (for proIssCuritiba only the declarations), 8-bit as received.
QByteArray LimparRetorno(const QByteArray& recebido, TnfseProvedor Provedor);

// "do provedor Ginfes à operação Enviar Lote", the words every refusal names.
QString QuemRespondeu(TnfseProvedor Provedor, const QString& Operacao);

// False with MsgErro when the reply is empty or not well-formed XML (an HTML error page, a text
// cut short): reading it as text would take fields of the wrong groups.
bool RetornoLegivel(const QByteArray& recebido, TnfseProvedor Provedor, const QString& Operacao,
                    QString& MsgErro);

// The refusal of a well-formed reply in which nothing of the operation's reply was found.
QString MsgRetornoDesconhecido(const QByteArray& recebido, TnfseProvedor Provedor, const QString& Operacao);

// Runs one reader over Leitor.Arquivo: refuses a reply that is no reply, replaces the text by its
// cleaned copy, runs ler, and turns a reading error into false with MsgErro (what was read before
// it stays). ler sets achou when it found anything of its reply; when it did not, the reply is
// refused as of no known form.
bool LerRetorno(TLeitor& Leitor, TnfseProvedor Provedor, const QString& Operacao, QString& MsgErro, bool& achou,
                const std::function<bool()>& ler);

// The provider's codes that report no error: "L000" (processed) and "A0000" (no alert).
bool CodigoSemErro(const QString& Codigo);

// The readings several families' replies share, each filling the message just appended.
// ABRASF MensagemRetorno: the RPS it is about, its code, text and correction.
void LerMensagemABRASF(TBuscaRetorno& b, const QByteArray& e, TMsgRetornoNFSeCollectionItem& m);
// São Paulo keys of an element: its ChaveNFe group (InscricaoPrestador, NumeroNFe,
// CodigoVerificacao) and its ChaveRPS group (InscricaoPrestador, SerieRPS, NumeroRPS).
void LerChaveNFeRPSSP(TBuscaRetorno& b, const QByteArray& e, TChaveNFeRPS& c);
// São Paulo Alerta or Erro: code, Descricao and the note and RPS keys.
void LerMensagemSP(TBuscaRetorno& b, const QByteArray& e, TMsgRetornoNFSeCollectionItem& m);
// São Paulo batch data of a Cabecalho's InformacoesLote (nothing when it has none); true when found.
bool LerInformacoesLoteSP(TBuscaRetorno& b, const QByteArray& cabecalho, TInformacoesLote& info);
// EL message text "E001 - Falha": the code is its first four characters, the message from the
// eighth on; false when that part is blank, which ends the list.
bool PartirMensagemEL(const QString& texto, QString& Codigo, QString& Mensagem);
// Infisc motive text: its code is empty unless it contains "Error", then the digits of its first
// word ("Error123 invalid" gives "123").
QString CodigoMotivoInfisc(const QString& mot);

// Appends one message to a reply's list and gives it back.
template <class C>
auto& NovaMensagem(C& lista, const QString& Codigo, const QString& Mensagem, const QString& Correcao = {})
{
    auto& m = lista.Add();
    m.Codigo = Codigo;
    m.Mensagem = Mensagem;
    m.Correcao = Correcao;
    return m;
}

// The refusal of the families that have no reply of that kind: false, MsgErro says so.
bool SemLeituraNoProvedor(TnfseProvedor Provedor, const QString& Operacao, QString& MsgErro);

template <class C>
void LerFaults(TBuscaRetorno& b, const QByteArray& doc, C& lista)
{
    b.Cada(doc, "Fault", [&](const QByteArray& f) {
        NovaMensagem(lista, b.Str(f, "faultcode"), b.Str(f, "faultstring"));
    });
}

// Equiplano: mensagemRetorno's listaErros, then its listaAlertas.
template <class C>
void LerMensagensEquiplano(TBuscaRetorno& b, const QByteArray& doc, C& lista)
{
    const QByteArray retorno = b.Extrai(doc, "mensagemRetorno");
    const auto ler = [&](const QByteArray& e) {
        NovaMensagem(lista, b.Str(e, "cdMensagem"), b.Str(e, "dsMensagem"), b.Str(e, "dsCorrecao"));
    };
    b.Cada(b.Extrai(retorno, "listaErros"), "erro", ler);
    b.Cada(b.Extrai(retorno, "listaAlertas"), "alerta", ler);
}

// EL: each mensagens element of the reply, until one without a message part.
template <class C>
void LerMensagensEL(TBuscaRetorno& b, const QByteArray& doc, C& lista)
{
    for (int i = 1;; ++i) {
        const QByteArray e = b.Extrai(doc, "mensagens", i);
        QString codigo, mensagem;
        if (e.isEmpty() || !PartirMensagemEL(b.Str(e, "mensagens"), codigo, mensagem))
            return;
        NovaMensagem(lista, codigo, mensagem);
    }
}

// Infisc refusal ("200"): one message, its motive with the CNPJ and the reception date.
template <class C>
void LerRecusaInfisc(TBuscaRetorno& b, const QByteArray& raiz, C& lista)
{
    const QString mot = b.Str(raiz, "mot");
    const QString texto =
        mot + QLatin1String(" CNPJ ") + b.Str(raiz, "CNPJ") + QLatin1String(" DATA ") + b.Str(raiz, "dhRecbto");
    NovaMensagem(lista, CodigoMotivoInfisc(mot), texto);
}

// São Paulo: each Alerta, then each Erro, of the root.
template <class C>
void LerMensagensSP(TBuscaRetorno& b, const QByteArray& raiz, C& lista)
{
    b.Cada(raiz, "Alerta", [&](const QByteArray& e) { LerMensagemSP(b, e, lista.Add()); });
    b.Cada(raiz, "Erro", [&](const QByteArray& e) { LerMensagemSP(b, e, lista.Add()); });
}

} // namespace zvnfs

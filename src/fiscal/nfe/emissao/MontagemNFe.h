#pragma once
// The assembly of one prepared NF-e (model 55) into the engine's document: the rows are read by
// SQL (header, lines in CM_COD_ITE_DANFE order, parties, places, carrier, volumes, instalments,
// import additions, company, settings), each group of the layout filled from them by its own
// file (MontagemNFeCabecalho.cpp: ide, references, emit, dest, places; MontagemNFeItens.cpp: the
// items; MontagemNFeTotais.cpp: total, transp, cobr, pag, infAdic), then the engine writes the
// XML (layout 4.00). The module's MontaNFE runs it; any failure raises EZvNFeException with the
// message the send shows. The only row written is each line's CM_NUM_ITE, in one unit of work of
// its own that commits before the XML is made.
#include "core/Dinheiro.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/core/Decimal4.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QTime>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NotaFiscal;
class TNFe;
struct TEmit;
struct TDest;
struct TIde;

// One row read for the assembly, its columns by name. A column the row lacks is a fault of the
// code (a name written wrong), raised naming table and column, never read as empty.
class TLinhaMontagemNFe {
public:
    TLinhaMontagemNFe() = default;
    TLinhaMontagemNFe(const QSqlRecord& r, const QString& sTabela) : m_rec(r), m_tabela(sTabela) {}
    // The first row of the statement (none: a row that does not exist).
    static TLinhaMontagemNFe Le(const QSqlDatabase& db, const QString& sTabela, const QString& sql,
                                const QVariantList& valores);
    static std::vector<TLinhaMontagemNFe> LeTodas(const QSqlDatabase& db, const QString& sTabela, const QString& sql,
                                                  const QVariantList& valores);

    bool Existe() const { return !m_rec.isEmpty(); }
    const QSqlRecord& Registro() const { return m_rec; }

    QVariant Valor(const char* sColuna) const;
    // As stored (a null is the empty text).
    QString Texto(const char* sColuna) const;
    QString Aparado(const char* sColuna) const { return Texto(sColuna).trimmed(); }
    // Whether it holds a whole number (a number column, or a text of digits): false for null,
    // empty or anything else, v then 0.
    bool Inteiro(const char* sColuna, qint64& v) const;
    // A code: the whole number, or iPadrao when there is none.
    int Codigo(const char* sColuna, int iPadrao = 0) const;
    // A whole number the layout needs: its absence raises "<sDescricao> inválido(a): ...".
    int Obrigatorio(const char* sColuna, const QString& sDescricao) const;
    TCentavos Centavos(const char* sColuna) const { return TCentavos::DeColuna(Valor(sColuna)); }
    // A money column in the model's fixed point, through its cents.
    TDecimal4 Dinheiro4(const char* sColuna) const;
    // A quantity, unit value or rate column (more than two decimals) as the column holds it.
    TDecimal4 Decimal(const char* sColuna) const;
    double Real(const char* sColuna) const { return Valor(sColuna).toDouble(); }
    QDate Data(const char* sColuna) const { return Valor(sColuna).toDate(); }
    QTime Hora(const char* sColuna) const { return Valor(sColuna).toTime(); }

private:
    // The column's place in the row: the rows of one reading share one index of the names.
    int indice(const char* sColuna) const;

    QSqlRecord m_rec;
    QString m_tabela;
    mutable std::shared_ptr<const QHash<QByteArray, int>> m_indices;
};

class TMontagemNFe {
public:
    TMontagemNFe(TFrmNovoModuloNFE& modulo, int iCodCabNFE, TModoEnvioNFe modo);
    void Monta();

    // The text treatments of the assembly.
    static QString Limpo(const QString& s);        // punctuation taken out
    static QString SemBrancos(const QString& s);   // blanks taken out
    static QString Primeiros60(const QString& s) { return s.left(60); }
    static QString SemEComercial(const QString& s) { QString r = s; return r.replace(QLatin1Char('&'), QLatin1Char('E')); }
    static TDecimal4 Dec4(TCentavos c) { return TDecimal4::DeBruto(c.Centavos() * 100); }
    // What a payment row of "other" (99) was made with (xPag, which the authority requires for
    // it): its own description, else "Outros".
    static QString DescricaoPagamento(const TLinhaMontagemNFe& pgt);

    // The computer's date, which decides the groups the calendar puts in force (the CEST, rule
    // nfe.cest; the interstate shares, rule icms.partilha.interestadual); a test sets its own.
    inline static std::function<QDate()> DataAtual;
    static bool EmVigorHoje(const QString& sRegra);
    inline static const QString kRegraCest = QStringLiteral("nfe.cest");
    inline static const QString kRegraPartilha = QStringLiteral("icms.partilha.interestadual");

    // The groups the NFC-e's assembly takes as they are: emit from the company row (A5), and of
    // an item numbered n its additional text, product data and fuel group (A8 items 1, 5, 6),
    // giving the approximate taxes it carries (A8 item 8), set in its vTotTrib.
    static void Emitente(TFrmNovoModuloNFE& modulo, const TLinhaMontagemNFe& emp, TEmit& em);
    // A recipient abroad (state "EX"): the register's document, as typed less its blanks, is the
    // foreigner's identification (idEstrangeiro; empty for one without a tax number), no CPF or
    // CNPJ nor IE, never an ICMS taxpayer. False, and the recipient untouched, for one in Brazil.
    static bool DestinatarioExterior(const QString& sUF, const QString& sDocumento, TDest& d);
    static TCentavos Produto(const TLinhaMontagemNFe& l, TDetCollectionItem& det, int n);
    // A2: the engine's list cleared and one new document of model 55 (or 65) in layout 4.00.
    static NotaFiscal& NovoDocumento(TFrmNovoModuloNFE& modulo, bool bNFCe);
    // ZD: the software's technical responsible from the installation's settings (section
    // ResponsavelTecnico: CNPJ, else SAT/CNPJSoftwareHouse; Contato, Email, Fone; IdCSRT with the
    // secret CSRT only where the state gave one). Where the issuer's state requires the group
    // (calendar rule nfe.resptec.ufs) and the settings lack it, the assembly stops saying so.
    static void ResponsavelTecnico(TNFe& nfe, const QString& sUFEmitente, const QDate& dia, bool bHomologacao);
    // A1, read for either model (sDocumento "NF-e" or "NFC-e" names it in the messages): the
    // header, the company, the settings, the lines and the payments in key order.
    struct TLinhasNFe {
        TLinhaMontagemNFe cab, emp, cfg;
        std::vector<TLinhaMontagemNFe> itens, pgts;
    };
    static TLinhasNFe LeLinhas(const QSqlDatabase& db, int iCodCab, const QString& sDocumento);
    // ide's number and numeric code: the stored number, or in a trial (bEnsaio) without one the
    // number it would get in that environment, written in the XML only (none is taken).
    static void Numero(TFrmNovoModuloNFE& modulo, const TLinhaMontagemNFe& cab, TIde& ide, bool bEnsaio,
                       const QString& sAmbiente, const QString& sDocumento);
    // The key's numeric code (cNF, 8 digits): the one of the key stored with the header when
    // that key is this document's (same model, series and number), so that building the same
    // document again gives the same key; otherwise one drawn at random that the authority takes.
    static int CodigoNumerico(const QString& sChaveGuardada, int iModelo, int iSerie, int iNumero);
    // What the authority refuses as a numeric code: the document's number, and the runs of one
    // digit or of digits in order ("00000000", "12345678", "87654321").
    static bool CodigoNumericoAceito(int cNF, int iNumero);
    // A GTIN as the layout takes it (8, 12, 13 or 14 digits, its check digit right, not a number
    // of restricted circulation, the shop's own labels); empty when the text is none.
    static QString Gtin(const QString& sCodigo);
    // indPres: 0 to 4 and 9 as they are; other values leave the engine's.
    static void Presenca(const TLinhaMontagemNFe& cab, TIde& ide);
    // The intermediary of the header (CM_IND_INTERMED 1 with its CNPJ and identifier); the
    // writer decides by the presence whether it goes out.
    static void Intermediador(const TLinhaMontagemNFe& cab, TNFe& nfe);
    // The payments compared with the total before anything is sent: change is cash given back,
    // so what the other forms declare (vOutras) may not pass the total (vNF); refused otherwise
    // (EZvNFeException), the document named by sDocumento ("NF-e", "NFC-e").
    static void ConferePagamentos(TCentavos vNF, TCentavos vOutras, const QString& sDocumento);
    // The issuing state's benefit code of a product item whose ICMS went with a CST (regime
    // normal), as the product's tax set-up keeps it for that state and CST; after the tax groups.
    static void BeneficioFiscal(const QSqlDatabase& db, const TLinhaMontagemNFe& l, const TNFe& nfe, TDetCollectionItem& det);
    // The totals of A9 both models share: ICMSTot from the header and the items (no interstate
    // shares, no vTotTrib), ISSQNtot when there is an ISSQN base, with its competence date.
    static void TotalICMS(const TLinhaMontagemNFe& c, TNFe& nfe);
    static void TotalISSQN(const TLinhaMontagemNFe& c, const TLinhaMontagemNFe& cfg, TNFe& nfe, double dCompet);
    // A supplier's note a return refers to, as the stock keeps it with its entry (stock/ plugs the
    // reader in when the library loads; the fiscal side names no entry table): its XML, and the
    // note's item number the entry's line of a product names (0: none).
    struct TEntradaReferidaNFe {
        QByteArray xml;
        std::function<int(int iCodEst)> item;
    };
    inline static std::function<std::optional<TEntradaReferidaNFe>(const QSqlDatabase& db, const QString& sChave)>
        EntradaReferida;
    // A note dated from the PIS and COFINS' extinction on (the calendar's rule) carries none of
    // their values, an NF-e both groups without values under the calendar's CST, an NFC-e neither;
    // one dated from the IPI's zero rates no IPI outside the Zona Franca's exception, off vIPI and
    // vNF (MontagemNFeTransicao.cpp). After the totals, before the reform's groups, whose base then
    // takes nothing off for them; itens the lines of the items in order. A calendar's CST of
    // another form raises the message that names its rule.
    static void TributosExtintos(const QSqlDatabase& db, const QDate& dEmissao, TNFe& nfe,
                                 const std::vector<TLinhaMontagemNFe>& itens);
    // The reform's groups both models share (MontagemNFeReforma.cpp), after the totals: each item's
    // IBSCBS, IBSCBSTot and vNFTot for a document dated from 2026 on, and those totals kept with
    // the header. A year without its rates (its CBS not typed) raises the refusal that names the
    // window where they are set, before anything is sent.
    static void ImpostosReforma(const QSqlDatabase& db, int iCodCab, const std::vector<TLinhaMontagemNFe>& itens,
                                const QDate& dEmissao, TNFe& nfe);

private:
    // MontagemNFe.cpp
    void abre();
    void reiniciaMotor();
    void gera();
    // MontagemNFeCabecalho.cpp
    void ide();
    void referencias();
    void emitente();
    void destinatario();
    void destinatarioDe(const TLinhaMontagemNFe& l, int iFonte);
    void locais();
    // MontagemNFeItens.cpp
    void itens();
    void numeraItens();
    void item(const TLinhaMontagemNFe& l, int n);
    static void combustivel(const TLinhaMontagemNFe& l, TDetCollectionItem& det);
    void importacao(const TLinhaMontagemNFe& l, TDetCollectionItem& det);
    // MontagemNFeTotais.cpp
    void total();
    void transporte();
    void cobranca();
    void pagamento();
    void informacoes();

    bool homologacao() const;

    TFrmNovoModuloNFE& m_modulo;
    QSqlDatabase m_db;
    const int m_iCodCab;
    const TModoEnvioNFe m_modo;
    TNFe* m_nfe = nullptr;
    NotaFiscal* m_nota = nullptr;

    TLinhaMontagemNFe m_cab, m_emp, m_cfg;
    std::vector<TLinhaMontagemNFe> m_itens, m_pgts;
    // Kept across the items: the approximate taxes' sum and the interstate sums of the fiscal text.
    TCentavos m_vTotTrib;
    TSomasInterNFe m_somas;
};

#pragma once
// The product record of the product register: one TAB_CAD_PROD row at a time, browsed, edited
// or inserted, with the rules every save of a product goes through (defaults of a new product,
// the start of an edit, the checks before the post in their order, the key from GER_COD_ESTOQUE,
// the standard ICMS and CFOP copies of a new product, the NCM of the group, the rename copy into
// document lines, the description history TAB_0205 and the audit lines), the navigation by key,
// the stock, location and grouping fields, the inactive flag, the price chain and duplication.
// The register window TFrmNovoCadProd only shows what this class holds and calls it.
//
// Every row one save writes (the product, its standard tax rows, the history, the rename copies,
// the rows a duplication copies) goes in one transaction: a refused or failing save leaves
// nothing behind and the record stays pending with everything typed.
#include <QDate>
#include <QList>
#include <QHash>
#include <QSqlField>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class TDMPrincipal;
struct TLoteCadProd;
namespace Colunas {
struct TResultado;
}

// The product row being edited: a record that notes the columns set since it was made from a
// run's model (AssumeModelo), so that a run's insert reads those and takes the rest from the
// model instead of reading each of the table's columns again for each of thousands of products.
// Any other assignment forgets the model, and the insert reads the whole row.
class TLinhaCadProd {
public:
    TLinhaCadProd& operator=(const QSqlRecord& r)
    {
        m_r = r;
        esquece();
        return *this;
    }
    void AssumeModelo(const QSqlRecord& modelo)
    {
        m_r = modelo;
        m_bDoModelo = true;
        m_tocadas.clear();
    }
    bool DoModelo() const { return m_bDoModelo; }
    // The positions set since AssumeModelo, in the order set (a position may repeat).
    const QList<int>& Tocadas() const { return m_tocadas; }
    void setValue(int i, const QVariant& v)
    {
        if (i < 0 || i >= m_r.count())
            return;
        m_r.setValue(i, v);
        if (m_bDoModelo)
            m_tocadas.append(i);
    }
    void setValue(const QString& nome, const QVariant& v) { setValue(m_r.indexOf(nome), v); }
    void clear()
    {
        m_r.clear();
        esquece();
    }
    QVariant value(int i) const { return m_r.value(i); }
    QVariant value(const QString& nome) const { return m_r.value(nome); }
    QString fieldName(int i) const { return m_r.fieldName(i); }
    QSqlField field(int i) const { return m_r.field(i); }
    int indexOf(const QString& nome) const { return m_r.indexOf(nome); }
    int count() const { return m_r.count(); }
    bool isEmpty() const { return m_r.isEmpty(); }
    const QSqlRecord& Registro() const { return m_r; }
    operator const QSqlRecord&() const { return m_r; }

private:
    void esquece()
    {
        m_bDoModelo = false;
        m_tocadas.clear();
    }
    QSqlRecord m_r;
    bool m_bDoModelo = false;
    QList<int> m_tocadas;
};

// One entry of a lookup list: the code stored (an integer, or a text for the item genres) and the
// text shown.
struct TItemCadProd {
    QVariant codigo;
    QString sTexto;
};

class TCadProd {
public:
    enum class TEstado { Navegando, Editando, Inserindo };

    explicit TCadProd(TDMPrincipal& principal);

    // ---- the row ---------------------------------------------------------------------------
    // Loads the product of that key (one keyed read). False when there is none: the register is
    // then empty (key 0), which is not an error.
    bool Abre(int iCodEst);
    // A product is shown or being entered.
    bool TemProduto() const { return m_estado != TEstado::Navegando || !m_linha.isEmpty(); }
    int Codigo() const; // CM_COD_EST of the shown product; 0 when none or not saved yet
    int CodigoAberto() const { return m_codAberto; }
    TEstado Estado() const { return m_estado; }
    bool Navegando() const { return m_estado == TEstado::Navegando; }
    bool Pendente() const { return m_estado != TEstado::Navegando; }
    QVariant Valor(const QString& coluna) const;
    QString Texto(const QString& coluna) const { return Valor(coluna).toString(); }
    double Numero(const QString& coluna) const { return Valor(coluna).toDouble(); }
    // "Produto Inativo": CM_STA_TUS "IN" (null counts as active).
    bool Inativo() const;
    // The calculated field Fabricante: CM_DES_FAB of the row's maker, empty when none.
    QString Fabricante() const;
    // "LOCAL": CM_DES_CRI of the row's location, empty when none or -1.
    QString NomeLocal() const;
    // Sets a column as typed (text upper-cased, except the observations); a browsing record goes
    // into edit first, which may be refused (false, nothing changed).
    // A value the column cannot keep (Colunas.h) is refused with the notice naming the field,
    // before the edit starts; a number typed as text is read in the Brazilian form.
    bool DefineCampo(const QString& coluna, const QVariant& valor);
    // Whether the value fits the product's column (a number typed as text then read into valor);
    // otherwise the notice, the column in sCampoFoco.
    bool Cabe(const QString& coluna, QVariant& valor);

    // ---- dataset events --------------------------------------------------------------------
    // "Novo" and the destination menu items: a new row with every insert default, CM_DESTINACAO
    // the given destination ("VENDA" when empty). Only while browsing. Clears bDuplicou.
    bool Insere(const QString& sDestinacao = QStringLiteral("VENDA"));
    // Starts an edit: right 123 (TemAutorizacao; refused silently), the remembered values, and
    // an inactive product refused with its notice. True at once when already pending.
    bool Edita();
    // The post: the checks in order (a refusal shows its notice under "Aviso", names the field in
    // sCampoFoco/sAbaFoco and leaves the record pending), then every write in one transaction,
    // then the after-save steps. True when saved (also when nothing was pending).
    bool Salva();
    // Discards the pending insert or edit (a pending duplicate included).
    void Cancela();
    // "Atualizar (Rede)": reads the current key again.
    void AtualizarRede();

    // PedeSalvar: true at once while browsing; otherwise asks whether to save now (No: false)
    // and saves (true unless the save was refused).
    bool PedeSalvar();
    // The product's part of VerificaSalvar: while pending, asks "Deseja salvar as alterações no
    // cadastro de produtos?"; Yes saves (false when refused), No cancels. True when settled.
    bool VerificaSalvar();

    // Leaving a codes field: the early uniqueness test of CM_COD_AUT, CM_COD_FOR or CM_COD_BAR
    // for that text. True (with the notice) when another product has it.
    bool CodigoRepetido(const QString& coluna, const QString& sValor);

    // ---- navigation by key -----------------------------------------------------------------
    struct TBotoes {
        bool bPrimeiro = true, bAnterior = true, bProximo = true, bUltimo = true;
    };
    TBotoes Botoes;
    int iMaxCod = 0;
    int iMinCod = 0;
    // iMaxCod and iMinCod from the table (0 when empty).
    void LeLimites();
    // The product the register opens on: the highest.
    void AbreInicial();
    void Primeiro();
    void Ultimo();
    void Anterior();
    void Proximo();

    // ---- settings and rights the window shows ----------------------------------------------
    bool MostraVenda2();          // CM_PED_TIP_VAL: "de Venda 2" and "Desconto %" shown
    bool LocalAutomatico();       // CM_TIP_LOCAL = "AT"
    bool PodeCadInsumo();         // CM_PODE_CAD_INSUMO = "S": the destination menus
    // Right 99 (no dialog): bAltValor. Right 52 with CM_ESC_VAL_CMP: bMostraCompra. Run when the
    // window is created.
    void DefinePermissoes();
    // The purchase-value group on demand (Image1): hides it when shown; otherwise right 52 as
    // TemAutorizacao asks it. Returns whether the group is shown.
    bool AlternaCompra();
    bool bAltValor = true;     // the seven price edits may be changed
    bool bMostraCompra = true; // the purchase-value group is shown

    // ---- stock, location, grouping (the "GERAL" tab) ----------------------------------------
    // The notice of the five calculated quantities.
    static QString MsgCampoCalculado();
    // A click on "Reservado": true when the reservation list is to be opened, else the notice.
    bool ClicaReservado();
    // The stock-location picker's "Usar no produto": edit rules, CM_COD_LOC, the save rules.
    bool UsaLocal(int iCodLocal);
    // The eraser beside the location: while pending, saves; while browsing, right 123 and the
    // question, then CM_COD_LOC null for this product, committed, and the product read again.
    bool LimpaLocal();
    // The two items of the location-mode menu (right 132, the question, the setting posted and
    // the confirmation). True when the mode changed.
    bool AlteraModoLocal(bool bAutomatico);
    // The subgroup field is shown only when the row has a group.
    bool MostraSubgrupo() const;

    // ---- inactive flag ---------------------------------------------------------------------
    // A click on "Produto Inativo": the questions, the status change and the save question.
    // Returns whether the box ends ticked.
    bool MudaStatus();

    // ---- prices ----------------------------------------------------------------------------
    struct TPrecos {
        double dValCmp = 0;  // CM_VAL_CMP
        double dAcrCmp = 0;  // CM_ACR_CMP
        double dValCust = 0; // CM_VAL_CUST
        double dPorLcr = 0;  // CM_POR_LCR
        double dValVnd = 0;  // CM_VAL_VND
        double dDesVrj = 0;  // CM_DES_VRJ
        double dValVrj = 0;  // CM_VAL_VRJ
    };
    enum class TCampoPreco { Compra, AcrescimoCompra, Custo, Lucro, Venda, Desconto, Venda2 };
    // The live chain, pure: the edit left held `valor`; the other fields follow (cut to two
    // decimals). False in *ok (with sErro the notice) when the sale or second price could not
    // be worked out; the prices are then as they were.
    static TPrecos Cadeia(TCampoPreco campo, double valor, TPrecos p, bool* ok = nullptr, QString* sErro = nullptr);
    static double RecalcValCusto(double dValCmp, double dAcrCmp);
    static double RecalcValVenda(double dValCust, double dPorLcr);
    static double RecalcValVenda2(double dValVnd, double dDesVrj);
    // The chain at save, with rounding to cents, then the cut of sale, purchase and cost.
    static TPrecos RecalcProd(TPrecos p);
    // The row's seven values (null as 0).
    TPrecos Precos() const;
    // Leaving a price edit with a changed value: edit rules, the chain, the row updated. Returns
    // the new values; false in *ok when the edit was refused or the chain failed (row unchanged).
    TPrecos SaiPreco(TCampoPreco campo, double valor, bool* ok = nullptr);
    // The notice of a price edit clicked without right 99.
    static QString AvisoSemPermissao(TCampoPreco campo);
    // CM_VAL_CMP .. CM_VAL_VRJ, in the order of TPrecos.
    static const QStringList& ColunasPreco();

    // ---- duplication -----------------------------------------------------------------------
    // "Duplicar": with no product the notice; a pending row is saved instead; after the question,
    // a new pending insert with the copied columns and the destination. Its save takes the key
    // and copies the applications and the standard tax rows in the same transaction.
    bool Duplica(const QString& sDestinacao);
    bool bDuplicou = false;

    // ---- many new products in one unit of work (the XML import's new items) ------------------
    // Between IniciaLote and TerminaLote, inside the caller's open unit of work: Insere and
    // DefineCampo as ever, then SalvaNoLote writes the pending new product as Salva writes a new
    // one (the same checks in their order, defaults, cleaned codes, price chain, key and standard
    // tax copies), with what every save reads again (the server date, the tax templates) read
    // once for the run and its statements prepared once. SalvaNoLote returns the key, or 0 when
    // a check refused the product (its notice shown, the record pending); a failing write throws
    // TErroBanco and the caller's unit of work rolls back. The rows of the run's products may wait
    // to be written in blocks: GravaLote writes what waits (a failing write throws then, told as
    // by SalvaNoLote), before the caller reads or writes rows of them (the run's own checks of
    // codes write what waits first). TerminaLote writes what waits, then the finder's
    // suffixes of the run's products: call it before the unit of work is confirmed. iPrevistos,
    // the products the run will save, has their keys and those of their copies taken from each
    // generator at once. bFila: the run's products wait in the queue for the suffix worker
    // instead (SufixosAdiados::MarcaFila), written after the caller's commit.
    void IniciaLote(int iPrevistos = 0, bool bFila = false);
    // In a run, the stock the caller's entry lines, written in the same unit of work, bring to the
    // pending new product: written with its row (entered, on hand and available), so that the
    // row is not updated again for each line. Each of those lines must name the product to the
    // lines' stock trigger (the transaction's ESTOQUE_JA_NO_PRODUTO) for its insert.
    bool DefineEstoqueDeEntradas(double dQtd);
    int SalvaNoLote();
    void GravaLote();
    void TerminaLote();

    // ---- lookup lists ----------------------------------------------------------------------
    QList<TItemCadProd> Fabricantes() const;
    QList<TItemCadProd> Grupos() const;
    QList<TItemCadProd> Subgrupos(const QVariant& vGrupo) const;
    QList<TItemCadProd> Localizacoes() const;
    QList<TItemCadProd> GenerosItem() const;
    QStringList Unidades() const;

    // ---- working state (fields of the register) ---------------------------------------------
    bool bInsert = false;
    QString sDestinacao = QStringLiteral("VENDA");
    QString sDesAnt, sCodAutAnt, sCodForAnt, sUnidAnt;
    QString sDataEstoque; // CM_DAT_EST as "DD/MM/YYYY", empty for none
    QDate tDataIni, tDataFim;
    // Where the window puts the focus after a refused save: the column and the tab ("GERAL",
    // "SPED && SINTEGRA").
    QString sCampoFoco;
    QString sAbaFoco;

private:
    bool edita(bool bPeloStatus);
    // The whole row against its columns (sPrimeiras first); otherwise the notice and the focus.
    // With `conferida` (the row as an earlier check passed it), only the columns changed since.
    bool cabe(const QStringList& sPrimeiras = {}, const QSqlRecord* conferida = nullptr);
    bool cabeNoLote(const QStringList& sPrimeiras);
    bool avisaCabe(const Colunas::TResultado& r);
    // Sets a column of the row; while a run's save works its row out, notes the column changed
    // and the value it had.
    void poe(int i, const QVariant& valor);
    struct TMexidas {
        QList<int> mudadas;                       // the columns whose value changed
        QList<std::pair<int, QVariant>> antigos; // each value set, as it was before
    };
    TMexidas* m_mexidas = nullptr;
    bool antesDoPost(bool& bNovo);
    void grava(bool bNovo);
    void copiasDeNovo(int chave, bool bTrib = true, bool bCfop = true);
    // Which of the copied product's tax rows the copy got (ICMS/CSOSN, CFOP).
    struct TCopiasFiscais {
        bool bTrib = false, bCfop = false;
    };
    TCopiasFiscais copiaDuplicacao(int chave);
    // The copied product's rows of that table, given to product `chave`; how many.
    int copiaLinhasDoProduto(const QString& sTabela, const QString& sChave, int chave);
    void replica(bool bLoja);
    void registra0205();
    void depoisDoPost(bool bNovo, const QString& sDesAntigo);
    bool repetido(const QString& coluna, const QString& valor) const;
    bool bandeira(const char* coluna);
    QString config(const char* coluna);
    void guardaAnteriores();
    QVariant nulo(const QString& coluna) const;
    QDate dataNova(); // CM_DAT_EST of a new product: the server date (the run's, in a run)
    void novaLinha(); // m_linha: a new row with every insert default but the destination
    void gravaNoLote();
    void copiasDeNovoNoLote(int chave);

    TDMPrincipal& m_p;
    TEstado m_estado = TEstado::Navegando;
    QSqlRecord m_vazio;   // the table's columns, no values
    QHash<QString, int> m_indices; // the position of each column in m_vazio and m_linha, by its name in capitals
    int indice(const QString& coluna) const
    {
        // The callers name columns in capitals: the name as given is looked up first.
        const auto it = m_indices.constFind(coluna);
        return it != m_indices.cend() ? *it : m_indices.value(coluna.toUpper(), -1);
    }
    // The column's position in the row being edited, which an opened product reads in its own order.
    int posicao(const QString& coluna) const
    {
        const int i = indice(coluna);
        if (m_ordemDoVazio)
            return i;
        return i >= 0 && i < m_linha.count() && m_linha.fieldName(i).compare(coluna, Qt::CaseInsensitive) == 0
                   ? i
                   : m_linha.indexOf(coluna);
    }
    TLinhaCadProd m_linha; // as shown and edited
    bool m_ordemDoVazio = false; // m_linha has m_vazio's columns in its order (a new row)
    QSqlRecord m_gravada; // as last read
    int m_codAberto = 0;
    int m_codOrigemDup = 0; // the product a pending duplicate copies its lists from
    std::shared_ptr<TLoteCadProd> m_lote; // while a run of new products is open
};

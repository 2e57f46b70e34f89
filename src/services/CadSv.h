#pragma once
// The service record of the services register: one TAB_CAD_SV row at a time, read by its key,
// browsed, edited or inserted, with the rules every save of a service goes through (the defaults
// of a new service, the checks before the post in their order, the unique typed code, the key
// through the duplicate-safe PostaIncrementa), the value by the minute of its class, the type
// removal, the inactive flag, the code lock of services sent to the fiscal printer, duplication,
// the quick search and the navigation by key. The window TFrmCadsv only shows it and calls it.
#include "core/Dinheiro.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class QSqlQuery;
class TDMPrincipal;

// A lookup entry: the key stored and the text shown.
struct TItemCadSv {
    int iCodigo = 0;
    QString sTexto;
    TCentavos dValor; // the value per minute of a class
};

// What the quick search asks: the text, the column ("Código" or "Descrição"), "Começa com" or
// "Tem", and whether inactive services count.
struct TBuscaSv {
    QString sTexto;
    bool bCodigo = false;
    bool bComecaCom = false;
    bool bInativos = false;
};

// A prepared statement's text with its bound values.
struct TConsultaSv {
    QString sql;
    QVariantList valores; // bound in order
    void Prepara(QSqlQuery& q) const; // prepared with the values bound
};

class TCadSv {
public:
    enum class TEstado { Navegando, Editando, Inserindo };

    explicit TCadSv(TDMPrincipal& principal);

    // ---- the row ---------------------------------------------------------------------------
    // Loads the service of that key; false (no service current) when there is none.
    bool Abre(int iCodSv);
    bool TemServico() const { return m_estado != TEstado::Navegando || !m_linha.isEmpty(); }
    int Codigo() const; // CM_COD_SV; 0 for none or a new service
    // How many times a service was read (or a new one started): the window reloads the
    // satellites of the service whenever it is opened, even on the same key.
    int Aberturas() const { return m_aberturas; }
    TEstado Estado() const { return m_estado; }
    bool Pendente() const { return m_estado != TEstado::Navegando; }
    // A value was typed since the row became pending (a new row's defaults aside).
    bool Modificado() const { return m_modificado; }
    QVariant Valor(const QString& coluna) const;
    QString Texto(const QString& coluna) const { return Valor(coluna).toString(); }
    bool Inativo() const { return Texto(QStringLiteral("CM_STA_TUS")).trimmed() == QLatin1String("IN"); }
    bool PorMinuto() const { return Texto(QStringLiteral("CM_VAL_MIN")).trimmed() == QLatin1String("S"); }
    // The value is typed only while CM_VAL_MIN is "N" (or not set).
    bool ValorEditavel() const { return !PorMinuto(); }
    bool CodigoTravado() const { return Texto(QStringLiteral("CM_SRZ_ECF")).trimmed() == QLatin1String("S"); }
    // Sets a column as typed (the name and the code in upper case); a browsing service goes into
    // edit first. False when there is no service or the column is not the register's, and when
    // the column cannot keep the value (Colunas.h: the notice naming the field, nothing changed).
    bool DefineCampo(const QString& coluna, const QVariant& valor);

    // ---- dataset events --------------------------------------------------------------------
    // "Novo": a new row with the defaults (class 1, duration 0, typed value 0, active ...).
    // Only while browsing.
    bool Novo();
    bool Edita();
    // The post: the checks in order, each refusal under "Aviso" with the column in sCampoFoco and
    // the row left pending as typed; then the row, committed, and the limits read again.
    // True when nothing is pending afterwards.
    bool Salva();
    void Cancela();
    // True when nothing is pending; otherwise asks to save now (No: false) and saves.
    bool PedeSalvar();
    // Closing: with a typed change asks "Os dados do cadastro de serviço foram alterados deseja
    // salva-los?"; Yes saves, No cancels. False while a refused save must keep the window open.
    bool Fecha();
    QString sCampoFoco; // the column to focus after a refusal

    // ---- navigation by key -----------------------------------------------------------------
    int iMinCod = 0;
    int iMaxCod = 0;
    void LeLimites();
    // The service the window opens on: iCodAbre when above 0 (none current when it does not
    // exist), else the highest key.
    void AbreInicial(int iCodAbre);
    // Each settles a pending service first (PedeSalvar; an untouched new row is dropped); false
    // when it stays pending and nothing moved.
    bool Primeiro();
    bool Ultimo();
    bool Anterior(); // the highest key below, else "Primeiro"
    bool Proximo();  // the lowest key above, else "Último"
    // A service chosen in the quick search's list, after settling a pending one.
    bool AbreServico(int iCodSv);
    struct TBotoes {
        bool bPrimeiro = true, bAnterior = true, bProximo = true, bUltimo = true;
    };
    // VerificaNavigator: the buttons by the current key (a new service counts as 0) against the
    // limits; the highest-key test first.
    TBotoes VerificaNavigator() const;

    // ---- value by the minute ---------------------------------------------------------------
    // Duration in minutes times the class's value per minute, in cents (half a cent up).
    static TCentavos ValorPorMinuto(int iDuracao, double dValorMinuto);
    TCentavos ValorMinutoClasse(int iCodCla) const; // 0 for a class that does not exist
    // "Usar valor por minuto/classe" clicked: from a typed value asks and, on Yes, prices by the
    // minute; from a per-minute value goes back to a typed one keeping the amount. Each change is
    // posted at once. Returns whether the box ends ticked.
    bool AlternaValorMinuto();
    // The duration changed (typed or by the arrows): a per-minute value follows and is posted.
    bool MudaDuracao(int iDuracao);
    // The class drop-down closed on iCodCla: a class other than iClassAnt reprices a per-minute
    // service and posts it.
    bool MudaClasse(int iCodCla);
    int iClassAnt = 0;
    // The class "..." button: posts a pending service, reads the five values per minute, lets
    // abreClasses change them, and hands the classes to recalculate to abreRecalc (not called
    // when nothing is to be recalculated). The current service is read again afterwards.
    bool EditaClasses(const std::function<void()>& abreClasses,
                      const std::function<void(const QList<bool>& classes, int iTot)>& abreRecalc);

    // ---- type, inactive flag, code ---------------------------------------------------------
    // The type "..." and "Movimentação" open their windows only with nothing pending; else the notice.
    bool SemAlteracoes();
    // "Remover tipo": CM_COD_TIP -1, saved with the next save.
    bool RemoveTipo();
    // "Serviço inativo" clicked: the questions and the status change; whether the box ends ticked.
    bool MudaStatus();
    // A key typed in the code edit: true (after the notices) when the code is locked.
    bool RecusaTeclaCodigo();
    // Leaving the code edit with that text: true (with the notice) when another service has it.
    bool CodigoRepetido(const QString& sCodigo);

    // ---- duplication -----------------------------------------------------------------------
    // "Duplicar Serviço": a new service copied from this one, without its code, its fiscal-printer
    // lock or any satellite, saved in one unit of work and opened.
    bool Duplica();

    // ---- quick search ----------------------------------------------------------------------
    enum class TResultadoBusca { Recusada, Nenhum, Um, Varios };
    // The guards, the count and, for one match, the service opened. iQtd holds the count.
    TResultadoBusca Pesquisa(const TBuscaSv& busca, int* iQtd = nullptr);
    // The statement of the result list (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_VAL_SV).
    static TConsultaSv ConsultaBusca(const TBuscaSv& busca, bool bContagem);

    // ---- lookups ---------------------------------------------------------------------------
    QList<TItemCadSv> Tipos() const;
    QList<TItemCadSv> Classes() const;

private:
    bool antesDoPost();
    bool cabe(); // the whole row against its columns; otherwise the notice and the focus
    void grava(bool bNovo);
    bool deixaPendente(); // settles a pending row before a move
    bool abreLimite(bool bMenor);
    bool abreVizinho(bool bAbaixo);
    // Drops an untouched new row; true while a typed change stays pending.
    bool pendenteDigitado();
    void novaLinha();
    bool recusa(const QString& texto, const QString& campo = QString());
    bool codigoEmUso(const QString& sCodigo, int iExceto) const;
    QVariant nulo(const QString& coluna) const;
    bool reprecifica(); // false when the value worked out does not fit (the notice given)

    TDMPrincipal& m_p;
    QSqlRecord m_vazio;
    QSqlRecord m_linha;
    QSqlRecord m_gravada;
    TEstado m_estado = TEstado::Navegando;
    bool m_modificado = false;
    int m_aberturas = 0;
};

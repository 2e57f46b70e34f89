#pragma once
// Bringing the system vehicle table (makers, models, versions and vehicle rows) up to date from
// the maker's online TAB_FIPE: what the local table lacks for the chosen makers and kinds is
// added; nothing local is ever changed or deleted. The work of TFrmAtuTabelaVeiculos.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class IFonteVeiculos;
class TDMPrincipal;

class TAtuTabelaVeiculos {
public:
    TAtuTabelaVeiculos(TDMPrincipal& principal, IFonteVeiculos& fonte);

    // Connects with the main module's online settings. False after the notice
    // "Não foi possível se comunicar com o servidor da Zavor. Tente novamente".
    bool ConectaMySQL();
    void Desconecta();

    // The online makers of the kinds "CARRO", "MOTO" and "TRUCK", in name order; false (with the
    // communication notice) when they cannot be read.
    bool CarregaMontadoras(QStringList& montadoras);

    // The kinds to bring: "GERAL" always, then those of the ticked boxes.
    static QStringList ListaTipos(bool bCarros, bool bMotos, bool bCaminhoes);

    enum class TResultado { Feito, SemMontadora, SemTipo, Falha };
    // Called once the total is known (feitos 0) and after every remote row.
    using Progresso = std::function<void(qint64 feitos, qint64 total)>;
    // "Atualizar": the rows of the ticked makers and kinds that the local table lacks are added in
    // one unit of work, then "Foram cadastrados N veículos." is shown. Any error rolls the whole
    // run back and shows "Falha ao atualizar. Tente novamente.".
    TResultado Atualiza(const QStringList& montadoras, bool bCarros, bool bMotos, bool bCaminhoes,
                        const Progresso& progresso = {});

    // The local code of the name (accents removed, upper case), the row made when missing.
    // Each throws TErroBanco when the database refuses.
    int DevolveMontadora(const QString& sMontadora);
    int DevolveModelo(const QString& sModelo, int iCodMontadora);
    // An empty version is "PADRAO".
    int DevolveVersao(const QString& sVersao, int iCodModelo, int iCodMontadora);
    // True when it inserted the TAB_VEICULOS row (none had this kind, maker, model and version).
    bool CadastraVeiculo(const QString& sTipo, int iCodMontadora, int iCodVersao, int iCodModelo);

    // Vehicle rows added by the last run.
    int iCadastrados = 0;

    // Inserts a row whose key comes from Incrementa on that column (bound to :CHAVE; 0 becomes 1),
    // through the duplicate-safe post. The key used; throws TErroBanco when refused.
    static int InsereComChave(TDMPrincipal& p, const QString& sTabela, const QString& sCampo, const QString& sql,
                              const QVariantMap& valores);

    // A remote name as the local table keeps it: trimmed, without accents, upper case, cut to
    // the column's width.
    static QString NomeLocal(const QString& sNome, int iTamanho);

private:
    // The code cached under k, else the one the search finds, else the row inserted with the same
    // values and a new key.
    int devolve(QHash<QString, int>& cache, const QString& k, const QString& sTabela, const QString& sCampo,
                const QString& busca, const QString& insercao, const QVariantMap& valores);
    void esqueceCache();

    TDMPrincipal& m_p;
    IFonteVeiculos& m_fonte;
    // What this run already looked up or wrote, so repeated names cost one query.
    QHash<QString, int> m_montadoras;
    QHash<QString, int> m_modelos;
    QHash<QString, int> m_versoes;
    QHash<QString, int> m_veiculos;
};

#pragma once
// The raw-text printer paths of one configuration (TFrmCfgImpMatricial's logic): this PC's, kept
// by its unchanged computer name ("TODOS1" for a PC named "TODOS"), or the shared "TODOS" one.
// A PC uses its own paths only while its CM_USA_PDR is "N". The rows listed are those of one
// window key, every key starting with "CAIXA>" for the key "CAIXA>", or all of them.
#include <QString>

#include <memory>

class TCadastro;
class TDMPrincipal;

class TCfgImpMatricial {
public:
    TCfgImpMatricial(TDMPrincipal& principal, const QString& sJanela, bool bPadrao);
    ~TCfgImpMatricial();

    // The name this PC's paths are kept under.
    static QString NomeConfig(const QString& sNomeComputador);
    QString Nome() const { return m_nome; }

    // The configuration's row and a row for every printable pair, made when missing; then the rows.
    void Verifica();
    int CodCfg() const { return m_cfg; }
    bool UsaPadrao() const;
    void DefineUsaPadrao(bool bPadrao); // "Usar configuração": "Padrão" (true) or "Específica"
    void MostraTodas(bool bTodas);      // "Mostrar todas as janelas/modelos"
    void Abre();
    // "Definir todas da grade com...": the path on every row the grid shows (bVazias: only on
    // those without one); a blank path changes nothing. The rows changed.
    int DefineTodas(const QString& sCaminho, bool bVazias);
    TCadastro& Linhas() { return *m_linhas; }

private:
    TDMPrincipal& m_p;
    QString m_sJanela;
    QString m_nome;
    bool m_todas = false;
    int m_cfg = -1;
    std::unique_ptr<TCadastro> m_linhas;
};

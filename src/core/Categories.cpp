/*
 * Supplies one fixed list of story categories, built on the first call and shared by every caller
 * after it.
 */
#include "core/Categories.h"

const QStringList& DefaultProjectCategories()
{
    // A function-local static is initialised once, even when threads make the first call together.
    // The commas matter: without the one between "Western Romance" and "Whodunit" the compiler
    // would join both literals into a single entry and report nothing. A slash, as in
    // "Robots/A.I.", belongs to the entry's text and separates nothing. Nothing sorts the list, so
    // callers get the order written here.
    static const QStringList categories = {
        "Action", "Aliens", "Alternate/Parallel Universe", "Alternate History", "Amateur Sleuth",
        "Apocalyptic/Post-Apocalyptic", "Billionaires", "Biopunk", "Body Horror", "Bounty Hunters",
        "Bumbling Detective", "Caper", "Cattle Drive", "Child in Peril", "Children's Story", "Colonization",
        "Comedy", "Conspiracy", "Contemporary", "Cozy", "Creepy Kids", "Crime", "Culinary", "Cyberpunk",
        "Dark Fantasy", "Disaster", "Doctor Detective", "Dying Earth", "Dystopia", "Erotica", "Espionage",
        "Extreme Horror", "Fairy Tale", "Fantasy", "Fantasy of Manners", "Fantasy Romance", "Forensic",
        "Furry Sleuth", "Galactic Empire", "Generation Ship", "Gold Rush", "Gothic", "Gunfighters",
        "Hard Science Fiction", "Hardboiled", "Hauntings", "Heroic", "High Fantasy", "Historical", "Holidays",
        "Horror", "Howdunit", "Immortality", "Inspirational", "Land Rush", "Lawmen", "Legal", "Locked Room",
        "Lost Worlds", "Lovecraftian", "Low Fantasy", "Magical Realism", "Man-Made", "Medical", "Military",
        "Mind Transfer", "Monsters", "Mountain Men", "Multicultural and Diverse", "Mundane Science Fiction",
        "Mystery", "Mystery Thriller", "Mythic", "Nanopunk", "Occult", "Outlaws", "Paranormal",
        "Police Procedural", "Political", "Prairie Settlement", "Private Detective", "Psychic Abilities",
        "Psychological", "Quiet Horror", "Regency", "Religious", "Revenge", "Robots/A.I.", "Romance",
        "Romantic Suspense", "Science Fantasy", "Science Fiction", "Science Fiction Romance", "Science Horror",
        "Slipstream", "Soft Science Fiction", "Space Exploration", "Space Opera", "Sports", "SpyFi", "Steampunk",
        "Superhero", "Sword and Sorcery", "Technothriller", "Thriller and Suspense", "Time Travel", "Urban",
        "Utopia", "Wagon Train", "Western", "Western Romance", "Whodunit", "Woman in Peril", "Young Adult"};
    // The reference stays valid until the program's statics are destroyed. A caller that wants to
    // add or remove entries takes a copy, which Qt shares until it is changed.
    return categories;
}
